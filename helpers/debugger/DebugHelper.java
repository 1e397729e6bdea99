// The debugger's helper: listens on a port of 127.0.0.1 for the pupil's program (started by the editor with the JDWP
// agent connecting here), accepts only the program that carries its token, and speaks the line protocol of
// docs/debugger-protocol.md with the editor over standard input and output. It ends, and ends the program, when
// its standard input ends.
package tolvik.debugger;

import com.sun.jdi.ArrayReference;
import com.sun.jdi.Bootstrap;
import com.sun.jdi.IncompatibleThreadStateException;
import com.sun.jdi.Location;
import com.sun.jdi.Method;
import com.sun.jdi.ObjectReference;
import com.sun.jdi.ReferenceType;
import com.sun.jdi.StackFrame;
import com.sun.jdi.StringReference;
import com.sun.jdi.ThreadReference;
import com.sun.jdi.Value;
import com.sun.jdi.VirtualMachine;
import com.sun.jdi.connect.Connector;
import com.sun.jdi.connect.ListeningConnector;
import com.sun.jdi.event.BreakpointEvent;
import com.sun.jdi.event.ClassPrepareEvent;
import com.sun.jdi.event.Event;
import com.sun.jdi.event.EventSet;
import com.sun.jdi.event.ExceptionEvent;
import com.sun.jdi.event.LocatableEvent;
import com.sun.jdi.event.StepEvent;
import com.sun.jdi.event.VMDeathEvent;
import com.sun.jdi.event.VMDisconnectEvent;
import com.sun.jdi.event.VMStartEvent;
import com.sun.jdi.request.BreakpointRequest;
import com.sun.jdi.request.ClassPrepareRequest;
import com.sun.jdi.request.EventRequest;
import com.sun.jdi.request.EventRequestManager;
import com.sun.jdi.request.ExceptionRequest;
import com.sun.jdi.request.StepRequest;
import java.io.InputStream;
import java.io.PrintStream;
import java.security.SecureRandom;
import java.util.ArrayList;
import java.util.Collections;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

import tolvik.framing.Records;

public final class DebugHelper {
    /** How often a running program is looked at for a read of the console that waits. */
    private static final long INPUT_POLL_MS = 200;

    private final PrintStream out;
    private final Object lock = new Object();
    /** Breakpoints as "File.java:line", kept before the program connects and across classes loaded later. */
    private final Set<String> breakpoints = new HashSet<>();
    private VirtualMachine vm;
    private ThreadReference mainThread;
    /** The thread stopped at the last stop; null while the program runs. */
    private ThreadReference stopped;
    private boolean waitingForInput;
    /** How the last step goes (StepRequest.STEP_OVER, _INTO, _OUT): a step that lands on no line goes on so. */
    private int stepDepth = StepRequest.STEP_OVER;

    private DebugHelper(PrintStream out) {
        this.out = out;
    }

    public static void main(String[] args) throws Exception {
        PrintStream out = new PrintStream(new java.io.FileOutputStream(java.io.FileDescriptor.out), false, "UTF-8");
        // Nothing else may write to the channel: stray output would break the editor's reading.
        System.setOut(System.err);
        if (ModuleLayer.boot().findModule("jdk.jdwp.agent").isEmpty()) {
            send(out, new Records.Writer().blob("unavailable", "В выбранной JDK нет модуля jdk.jdwp.agent: программу нельзя запустить под отладчиком. Выберите в настройках полную JDK."));
            return;
        }
        new DebugHelper(out).run();
        // The debugging interface's own threads must not keep the helper alive once its program has ended.
        out.flush();
        System.exit(0);
    }

    private void run() throws Exception {
        ListeningConnector connector = null;
        for (ListeningConnector c : Bootstrap.virtualMachineManager().listeningConnectors()) {
            if (c.name().equals("com.sun.jdi.SocketListen"))
                connector = c;
        }
        if (connector == null) {
            send(out, new Records.Writer().blob("unavailable", "В выбранной JDK нет подключения отладчика через сокет (com.sun.jdi.SocketListen)."));
            return;
        }
        Map<String, Connector.Argument> arguments = connector.defaultArguments();
        arguments.get("localAddress").setValue("127.0.0.1");
        // Any free port; a port named by the property (only tests name one: a port that is taken) shows the message a
        // pupil gets when no port can be opened.
        arguments.get("port").setValue(System.getProperty("tolvik.debugger.port", "0"));
        String address;
        try {
            address = connector.startListening(arguments);
        } catch (Exception e) {
            send(out, new Records.Writer().blob("unavailable", "Отладчик не может открыть порт на этом компьютере (127.0.0.1): " + e.getMessage() + ". Закройте лишние программы и запустите отладку снова; если не поможет, перезагрузите компьютер."));
            return;
        }
        String token = newToken();
        String port = address.substring(address.lastIndexOf(':') + 1);
        send(out, new Records.Writer().record("listening", port, token));

        Thread commands = new Thread(this::readCommands, "commands");
        commands.setDaemon(true);
        commands.start();

        while (true) {
            VirtualMachine candidate = connector.accept(arguments);
            if (acceptIfOurs(candidate, token))
                break;
        }
        connector.stopListening(arguments);
        eventLoop();
    }

    private static String newToken() {
        byte[] bytes = new byte[16];
        new SecureRandom().nextBytes(bytes);
        StringBuilder text = new StringBuilder();
        for (byte b : bytes)
            text.append(String.format("%02x", b));
        return text.toString();
    }

    /**
     * Reads the token the connecting program carries (-Dtolvik.debug.token) at its start event, before anything
     * else; a program without it is let go and the helper listens again.
     */
    private boolean acceptIfOurs(VirtualMachine candidate, String token) {
        try {
            EventSet start = candidate.eventQueue().remove(10000);
            ThreadReference thread = null;
            if (start != null) {
                for (Event e : start) {
                    if (e instanceof VMStartEvent)
                        thread = ((VMStartEvent) e).thread();
                }
            }
            if (thread != null && token.equals(property(candidate, "tolvik.debug.token"))) {
                synchronized (lock) {
                    vm = candidate;
                    mainThread = thread;
                    prepare();
                }
                send(out, new Records.Writer().record("started"));
                // Resumed once, here: resuming also at the launch races with the start and can skip a breakpoint.
                start.resume();
                return true;
            }
            System.err.println("debugger: a program without this editor's token connected; let go");
            candidate.dispose();
        } catch (Exception e) {
            System.err.println("debugger: a connection failed: " + e);
            try {
                candidate.dispose();
            } catch (Exception ignored) {
                // Already gone.
            }
        }
        return false;
    }

    /**
     * A system property of the connected program, read from the fields of System.props (a Properties over a
     * ConcurrentHashMap): at the start event no method can be called in the program yet.
     */
    private static String property(VirtualMachine machine, String name) {
        List<ReferenceType> systems = machine.classesByName("java.lang.System");
        if (systems.isEmpty())
            return null;
        ReferenceType system = systems.get(0);
        Value props = system.getValue(system.fieldByName("props"));
        Value map = props instanceof ObjectReference ? field((ObjectReference) props, "map") : null;
        Value table = map instanceof ObjectReference ? field((ObjectReference) map, "table") : null;
        if (!(table instanceof ArrayReference))
            return null;
        for (Value bucket : ((ArrayReference) table).getValues()) {
            for (Value node = bucket; node instanceof ObjectReference; node = field((ObjectReference) node, "next")) {
                Value key = field((ObjectReference) node, "key");
                if (key instanceof StringReference && ((StringReference) key).value().equals(name)) {
                    Value value = field((ObjectReference) node, "val");
                    return value instanceof StringReference ? ((StringReference) value).value() : null;
                }
            }
        }
        return null;
    }

    private static Value field(ObjectReference object, String name) {
        com.sun.jdi.Field f = object.referenceType().fieldByName(name);
        return f == null ? null : object.getValue(f);
    }

    /** The requests set before the program runs: classes of the pupil loaded, uncaught exceptions. */
    private void prepare() {
        EventRequestManager requests = vm.eventRequestManager();
        ClassPrepareRequest classes = requests.createClassPrepareRequest();
        for (String pattern : Values.jdkClassPatterns())
            classes.addClassExclusionFilter(pattern);
        classes.setSuspendPolicy(EventRequest.SUSPEND_EVENT_THREAD);
        classes.enable();
        ExceptionRequest uncaught = requests.createExceptionRequest(null, false, true);
        uncaught.setSuspendPolicy(EventRequest.SUSPEND_ALL);
        uncaught.enable();
    }

    private void readCommands() {
        InputStream in = System.in;
        try {
            while (true) {
                Records.Message message = Records.read(in);
                if (message == null)
                    break;
                synchronized (lock) {
                    for (Records.Record record : message.records)
                        command(record);
                }
            }
        } catch (Exception e) {
            System.err.println("debugger: " + e);
        }
        // The editor has gone or asked to stop: the program must not outlive it.
        synchronized (lock) {
            endProgram();
        }
        System.exit(0);
    }

    private void endProgram() {
        if (vm == null)
            return;
        try {
            vm.exit(1);
        } catch (Exception e) {
            // Already ended.
        }
    }

    private void command(Records.Record record) {
        switch (record.word) {
            case "break":
            case "clear": {
                if (record.blob == null)
                    break;
                String key = record.blobText() + ":" + record.field(0);
                boolean set = record.word.equals("break");
                if (set ? breakpoints.add(key) : breakpoints.remove(key)) {
                    if (vm != null)
                        applyBreakpoint(record.blobText(), Integer.parseInt(record.field(0)), set);
                }
                break;
            }
            case "step":
                step(record.field(0));
                break;
            case "continue":
                resume();
                break;
            case "stop":
                endProgram();
                break;
            default:
                // Unknown records are ignored: the editor may be newer.
                break;
        }
    }

    private void applyBreakpoint(String file, int line, boolean set) {
        EventRequestManager requests = vm.eventRequestManager();
        if (!set) {
            for (BreakpointRequest request : new ArrayList<>(requests.breakpointRequests())) {
                Location at = request.location();
                if (at.lineNumber() == line && file.equals(sourceName(at.declaringType())))
                    requests.deleteEventRequest(request);
            }
            return;
        }
        for (ReferenceType type : vm.allClasses()) {
            if (type.isPrepared() && file.equals(sourceName(type)))
                setBreakpointIn(type, line);
        }
    }

    private void setBreakpointIn(ReferenceType type, int line) {
        try {
            for (Location at : type.locationsOfLine(line)) {
                BreakpointRequest request = vm.eventRequestManager().createBreakpointRequest(at);
                request.setSuspendPolicy(EventRequest.SUSPEND_ALL);
                request.enable();
            }
        } catch (Exception e) {
            // A class without line numbers, or the line holds no code of this class.
        }
    }

    private static String sourceName(ReferenceType type) {
        try {
            return type.sourceName();
        } catch (Exception e) {
            return "";
        }
    }

    private void step(String how) {
        if (stopped == null)
            return;
        stepDepth = how.equals("into") ? StepRequest.STEP_INTO : how.equals("out") ? StepRequest.STEP_OUT : StepRequest.STEP_OVER;
        requestStep(stopped, stepDepth);
        resume();
    }

    private void requestStep(ThreadReference thread, int depth) {
        EventRequestManager requests = vm.eventRequestManager();
        deleteSteps();
        StepRequest request = requests.createStepRequest(thread, StepRequest.STEP_LINE, depth);
        for (String pattern : Values.jdkClassPatterns())
            request.addClassExclusionFilter(pattern);
        request.addCountFilter(1);
        request.setSuspendPolicy(EventRequest.SUSPEND_ALL);
        request.enable();
    }

    private void deleteSteps() {
        EventRequestManager requests = vm.eventRequestManager();
        requests.deleteEventRequests(new ArrayList<>(requests.stepRequests()));
    }

    private void resume() {
        if (stopped == null)
            return;
        stopped = null;
        send(out, new Records.Writer().record("running"));
        vm.resume();
    }

    private void eventLoop() throws InterruptedException {
        while (true) {
            EventSet events;
            try {
                events = vm.eventQueue().remove(INPUT_POLL_MS);
            } catch (com.sun.jdi.VMDisconnectedException e) {
                ended("disconnected");
                return;
            }
            synchronized (lock) {
                if (events == null) {
                    pollInput();
                    continue;
                }
                if (!handle(events))
                    return;
            }
        }
    }

    /** False when the program has ended. */
    private boolean handle(EventSet events) {
        LocatableEvent stop = null;
        String reason = null;
        ObjectReference exception = null;
        ThreadReference stepOn = null;
        for (Event e : events) {
            if (e instanceof VMDeathEvent || e instanceof VMDisconnectEvent) {
                ended(e instanceof VMDeathEvent ? "exit" : "disconnected");
                return false;
            }
            if (e instanceof ClassPrepareEvent) {
                ReferenceType type = ((ClassPrepareEvent) e).referenceType();
                String file = sourceName(type);
                for (String key : breakpoints) {
                    int colon = key.lastIndexOf(':');
                    if (key.substring(0, colon).equals(file))
                        setBreakpointIn(type, Integer.parseInt(key.substring(colon + 1)));
                }
            } else if (e instanceof BreakpointEvent) {
                stop = (LocatableEvent) e;
                reason = "breakpoint";
            } else if (e instanceof StepEvent && ((StepEvent) e).location().lineNumber() < 0) {
                // A line of no source: the class the JDK makes for a lambda, between the thread's start and the
                // pupil's code or after it. The pupil never sees it: the step goes on the same way.
                stepOn = ((StepEvent) e).thread();
            } else if (e instanceof StepEvent && stop == null) {
                stop = (LocatableEvent) e;
                reason = "step";
            } else if (e instanceof ExceptionEvent) {
                stop = (LocatableEvent) e;
                reason = "exception";
                exception = ((ExceptionEvent) e).exception();
            }
        }
        if (stop == null) {
            if (stepOn != null)
                requestStep(stepOn, stepDepth);
            events.resume();
            return true;
        }
        deleteSteps();
        stopped = stop.thread();
        if (waitingForInput) {
            waitingForInput = false;
            send(out, new Records.Writer().record("input", "0"));
        }
        sendStop(reason, exception);
        return true;
    }

    private void sendStop(String reason, ObjectReference exception) {
        Records.Writer message = new Records.Writer().record("stopped", reason);
        if (exception != null) {
            message.blob("exception", exception.referenceType().name());
            Value text = exception.getValue(exception.referenceType().fieldByName("detailMessage"));
            if (text instanceof StringReference)
                message.blob("message", ((StringReference) text).value());
        }
        try {
            int index = 0;
            for (StackFrame frame : stopped.frames()) {
                Location at = frame.location();
                if (Values.isJdkClass(at.declaringType().name()) || at.lineNumber() < 0)
                    continue;
                message.blob("frame", Values.shortTypeName(at.declaringType().name()) + "." + at.method().name(),
                    Integer.toString(index++), Integer.toString(at.lineNumber()));
                message.blob("file", sourceName(at.declaringType()));
                new Values(message).addFrame(frame);
            }
        } catch (IncompatibleThreadStateException e) {
            // Not suspended after all: the stop shows no frames.
        }
        send(out, message);
    }

    /** Whether the main thread sits in a read of the console; said to the editor when that changes. */
    private void pollInput() {
        if (stopped != null || mainThread == null)
            return;
        boolean reading = false;
        try {
            mainThread.suspend();
            try {
                List<StackFrame> frames = mainThread.frameCount() > 0 ? mainThread.frames(0, Math.min(3, mainThread.frameCount())) : Collections.emptyList();
                for (StackFrame frame : frames) {
                    Method method = frame.location().method();
                    if (method.name().startsWith("read") && method.declaringType().name().equals("java.io.FileInputStream"))
                        reading = true;
                }
            } finally {
                mainThread.resume();
            }
        } catch (Exception e) {
            // The thread has ended or is not suspendable now.
        }
        if (reading != waitingForInput) {
            waitingForInput = reading;
            send(out, new Records.Writer().record("input", reading ? "1" : "0"));
        }
    }

    /** Writes a message whole; a write that fails means the editor has gone, and its end of input ends this helper. */
    private static void send(PrintStream out, Records.Writer message) {
        try {
            Records.send(out, message.end());
        } catch (java.io.IOException e) {
            // The editor has gone.
        }
    }

    private void ended(String how) {
        send(out, new Records.Writer().record("ended", how));
        out.flush();
    }
}
