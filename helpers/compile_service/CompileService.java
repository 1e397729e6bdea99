// The compile service: the JDK's compiler kept warm for the editor's whole life (docs/compile-service.md).
//
//   java -XX:TieredStopAtLevel=1 -XX:+UseSerialGC -Xmx128m -jar compile-service.jar --socket PATH
//
// Writes "ready 1" once warm, or "unavailable" with the reason when it cannot serve; the editor's checks come on
// standard input, the client's compiles through the socket. It never runs a pupil's code.
package tolvik.compiling;

import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import javax.tools.JavaCompiler;
import javax.tools.ToolProvider;

import tolvik.framing.Records;

public final class CompileService {
    static final String PROTOCOL_VERSION = "1";

    private static final String WARM_UP_TEXT = "import java.util.*;\n"
        + "public class Main {\n"
        + "    public static void main(String[] args) {\n"
        + "        List<String> words = new ArrayList<>(List.of(args));\n"
        + "        Scanner in = new Scanner(System.in);\n"
        + "        int sum = 0;\n"
        + "        for (int i = 0; i < 10; i++) sum += i * words.size();\n"
        + "        System.out.println(\"sum \" + sum + in.hasNext());\n"
        + "    }\n"
        + "}\n";

    private CompileService() {
    }

    public static void main(String[] args) {
        // Standard output carries the protocol alone; anything else printed goes to the error stream.
        OutputStream protocol = new FileOutputStream(FileDescriptor.out);
        System.setOut(System.err);
        if (args.length != 2 || !args[0].equals("--socket")) {
            System.err.println("usage: compile-service --socket PATH");
            Runtime.getRuntime().exit(2);
        }
        Path socket = Path.of(args[1]);

        JavaCompiler compiler = ToolProvider.getSystemJavaCompiler();
        if (compiler == null) {
            unavailable(protocol, "Быстрая компиляция недоступна: в выбранной Java нет компилятора (это JRE, а не "
                + "JDK). Выберите в настройках папку JDK.");
            return;
        }
        EditorCheck checks = new EditorCheck(compiler);
        EditorChannel editor = new EditorChannel(checks, protocol);
        editor.readFrom(System.in);
        Watchdog.begin();

        ClientListener listener = new ClientListener(socket, new ClientCompile(compiler));
        try {
            listener.removeStale();
        } catch (IOException | RuntimeException e) {
            unavailable(protocol, socketFailure("убрать старый сокет", socket, e));
            return;
        }
        warmUp(checks);
        try {
            listener.bind();
        } catch (IOException | RuntimeException e) {
            unavailable(protocol, socketFailure("создать сокет", socket, e));
            return;
        }
        listener.start();
        editor.startChecking();
        try {
            Records.send(protocol, new Records.Writer().record("ready", PROTOCOL_VERSION).end());
        } catch (IOException e) {
            Runtime.getRuntime().exit(0);
        }
        // The threads above serve until standard input ends.
        try {
            Thread.currentThread().join();
        } catch (InterruptedException e) {
            Runtime.getRuntime().exit(0);
        }
    }

    /** The first compile in a fresh JVM takes most of a second: done once here, before the service says it is ready. */
    private static void warmUp(EditorCheck checks) {
        Path empty = null;
        try {
            // An empty folder of its own, so that nothing another user left in /tmp is read as a class.
            empty = Files.createTempDirectory("compile-service-warm-up");
            Records.Message warmUp = new Records.Message();
            warmUp.records.add(new Records.Record("try", List.of("0", "attribute"), null));
            warmUp.records.add(new Records.Record("folder", List.of(), bytes(empty.toString())));
            warmUp.records.add(new Records.Record("file", List.of(), bytes("Main.java")));
            warmUp.records.add(new Records.Record("source", List.of(), bytes(WARM_UP_TEXT)));
            checks.warmUp(warmUp);
        } catch (EditorCheck.Refused | IOException e) {
            System.err.println("compile-service: the warm-up failed: " + e.getMessage());
        } finally {
            try {
                if (empty != null)
                    Files.deleteIfExists(empty);
            } catch (IOException e) {
                // left in /tmp, empty
            }
        }
    }

    private static String socketFailure(String what, Path socket, Exception e) {
        return "Быстрая компиляция недоступна: не удалось " + what + " " + socket + " (" + e.getMessage() + "). "
            + "Программы компилируются обычным javac; чтобы попробовать снова, перезапустите редактор.";
    }

    private static byte[] bytes(String text) {
        return text.getBytes(java.nio.charset.StandardCharsets.UTF_8);
    }

    private static void unavailable(OutputStream protocol, String why) {
        try {
            Records.send(protocol, new Records.Writer().blob("unavailable", why).end());
        } catch (IOException e) {
            // the editor is gone
        }
        Runtime.getRuntime().exit(0);
    }
}
