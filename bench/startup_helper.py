#!/usr/bin/env python3
"""Helper for bench/startup.sh.

    startup_helper.py small-java FILE             write a 30-line Java file
    startup_helper.py large-java FILE [LINES]     write a generated Java file (default 100000 lines, about 4 MB)
    startup_helper.py run [options] PROG FILE     start PROG FILE, time it until its window is mapped, wait for
                                                  its memory to settle, kill it; prints
                                                  "ms<TAB>rss_kb<TAB>settled<TAB>stall_ms"
    startup_helper.py report RESULTS              print medians and ratios from the lines written by startup.sh

The window is detected from X events: the helper listens for MapNotify on the root window (there is no window
manager on the benchmark's own X server, so top-level windows are children of the root) and matches the window's
_NET_WM_PID against the started process, the property `xdotool search --pid` uses. Unlike
`xdotool search --sync`, which checks twice a second, this sees the mapping at once. xdotool then confirms that
the window is visible. Without libX11 the helper falls back to polling xdotool (and no stall is measured).

While the memory settles, the helper sends the window a _NET_WM_PING every 25 ms; GTK answers each from its main
loop, so the longest round trip is the longest time the program's main loop was blocked after the window mapped.
"""

import argparse
import ctypes
import ctypes.util
import os
import random
import select
import signal
import statistics
import subprocess
import sys
import time

# --------------------------------------------------------------------------------------------------------------
# Input files

SMALL_JAVA = """\
import java.util.ArrayList;
import java.util.List;

/**
 * Keeps a list of marks and prints their average.
 */
public class Marks {
    private final List<Integer> marks = new ArrayList<>();

    public void add(int mark) {
        if (mark < 1 || mark > 6) {
            throw new IllegalArgumentException("Mark out of range: " + mark);
        }
        marks.add(mark);
    }

    public double average() {
        int sum = 0;
        for (int mark : marks) {
            sum += mark; // whole marks only
        }
        return marks.isEmpty() ? 0.0 : (double) sum / marks.size();
    }

    public static void main(String[] args) {
        Marks m = new Marks();
        m.add(5); m.add(4); m.add(6);
        System.out.printf("Average: %.2f%n", m.average());
    }
}
"""

NOUNS = ["account", "student", "course", "grade", "room", "lesson", "teacher", "book", "score", "item", "order",
         "customer", "vector", "matrix", "node", "edge", "shape", "circle", "ticket", "event", "player", "card",
         "deck", "word", "line", "token", "buffer", "cache", "entry", "report", "timer", "sensor", "reading"]
VERBS = ["compute", "find", "update", "check", "count", "load", "store", "merge", "sort", "filter", "build",
         "parse", "format", "print", "collect", "apply", "resolve", "scale", "measure", "convert", "validate"]
TYPES = ["int", "long", "double", "boolean", "String", "char", "float"]
COMMENTS = ["keep the old value for the undo step", "TODO: handle the empty case", "the list is sorted here",
            "avoid overflow for large inputs", "see the exercise sheet, task 3", "Ærlig talt: dette er raskere",
            "проверка границ массива", "cheap check first", "never null after construction",
            "FIXME: rounding differs from the calculator", "øvelse 4b: bruk en løkke"]
STRINGS = ["Hello, world!", "Value out of range: ", "Tab\\tseparated\\tvalues", "Line one\\nLine two",
           "He said \\\"hi\\\"", "C:\\\\Users\\\\elev\\\\Documents", "Påmelding lukket", "%d items, %.2f average%n",
           "Ошибка ввода", "", "   ", "done."]


def cap(word):
    return word[0].upper() + word[1:]


class JavaGen:
    def __init__(self, seed):
        self.rnd = random.Random(seed)
        self.lines = []
        self.unique = 0  # suffix that keeps generated names distinct
        self.method_names = set()

    def pick(self, seq):
        return self.rnd.choice(seq)

    def number(self, type_name):
        r = self.rnd
        if type_name == "int":
            return self.pick([str(r.randint(0, 999)), "0x%X" % r.randint(16, 65535), "1_000_000",
                              str(r.randint(-50, 50)), "0b1011", "Integer.MAX_VALUE"])
        if type_name == "long":
            return self.pick(["%dL" % r.randint(0, 10 ** 9), "0xFFFF_FFFFL", "System.nanoTime()"])
        if type_name == "double":
            return self.pick(["%.3f" % r.uniform(0, 100), "1e-9", "Math.PI * 2", "%.1e" % r.uniform(1, 9)])
        if type_name == "float":
            return "%.2ff" % r.uniform(0, 10)
        if type_name == "boolean":
            return self.pick(["true", "false"])
        if type_name == "char":
            return self.pick(["'a'", "'\\n'", "'\\''", "'Z'", "'\\u00e6'"])
        return '"%s"' % self.pick(STRINGS)

    def add(self, indent, text=""):
        self.lines.append(("    " * indent + text) if text else "")

    def javadoc(self, indent, summary, params, returns):
        self.add(indent, "/**")
        self.add(indent, " * " + summary)
        if self.rnd.random() < 0.6:
            self.add(indent, " * <p>Runs in linear time and leaves the %s and the %s unchanged; see also {@link #%s}."
                     % (self.pick(NOUNS), self.pick(NOUNS), self.pick(VERBS)))
        if params or returns:
            self.add(indent, " *")
        for p in params:
            self.add(indent, " * @param %s the %s to use, never {@code null}" % (p, p))
        if returns:
            self.add(indent, " * @return the %s" % returns)
        self.add(indent, " */")

    def method(self, indent, class_name):
        r = self.rnd
        verb, noun = self.pick(VERBS), self.pick(NOUNS)
        ret = self.pick(TYPES + ["void", "List<Integer>"])
        params = sorted(set(self.pick(NOUNS) for _ in range(r.randint(0, 3))))
        ptypes = [self.pick(TYPES) for _ in params]
        name = verb + cap(noun)
        if name in self.method_names:
            self.unique += 1
            name += str(self.unique)
        self.method_names.add(name)
        self.javadoc(indent, "%ss the %s of this %s." % (cap(verb), noun, class_name.lower()), params,
                     None if ret == "void" else noun)
        if r.random() < 0.2:
            self.add(indent, "@SuppressWarnings(\"unchecked\")")
        mods = self.pick(["public ", "private ", "protected ", "public static ", "static "])
        self.add(indent, "%s%s %s(%s) {" % (mods, ret, name,
                                             ", ".join("%s %s" % (t, p) for t, p in zip(ptypes, params))))
        body = indent + 1
        self.add(body, "int total = %s; // %s" % (self.number("int"), self.pick(COMMENTS)))
        for _ in range(r.randint(1, 4)):
            kind = r.randint(0, 6)
            if kind == 0:
                self.add(body, "for (int i = 0; i < %d; i++) {" % r.randint(2, 500))
                self.add(body + 1, "total += i * %s; // %s" % (self.number("int"), self.pick(COMMENTS)))
                self.add(body, "}")
            elif kind == 1:
                self.add(body, "if (total > %s && total %% 2 == 0) {" % self.number("int"))
                self.add(body + 1, "System.out.println(\"%s\" + total);" % self.pick(STRINGS))
                self.add(body, "} else {")
                self.add(body + 1, "total -= %d;" % r.randint(1, 9))
                self.add(body, "}")
            elif kind == 2:
                t = self.pick(TYPES)
                self.unique += 1
                self.add(body, "final %s %sValue%d = %s;" % (t, self.pick(NOUNS), self.unique, self.number(t)))
            elif kind == 3:
                self.add(body, "switch (total %% %d) {" % r.randint(2, 5))
                self.add(body + 1, "case 0:")
                self.add(body + 2, "total++;")
                self.add(body + 2, "break;")
                self.add(body + 1, "default:")
                self.add(body + 2, "total = Math.max(total, %d);" % r.randint(0, 99))
                self.add(body, "}")
            elif kind == 4:
                self.add(body, "/* %s */" % self.pick(COMMENTS))
                self.unique += 1
                self.add(body, "String text%d = String.format(\"%s\", total);" % (self.unique, self.pick(STRINGS)))
            elif kind == 5:
                self.add(body, "System.out.printf(\"%%s: %%d of %%d (%%.1f%%%%)%%n\", \"%s\", total, %d, "
                         "100.0 * total / %d);" % (self.pick(NOUNS), r.randint(1, 999), r.randint(1, 999)))
                self.add(body, "index.computeIfAbsent(\"%s\", key -> new ArrayList<>()).add(total);" % self.pick(NOUNS))
            else:
                self.add(body, "while (total > %d) {" % r.randint(100, 10000))
                self.add(body + 1, "total /= 2; // %s" % self.pick(COMMENTS))
                self.add(body, "}")
        if ret == "void":
            self.add(body, "System.out.println(total);")
        elif ret == "List<Integer>":
            self.add(body, "return new ArrayList<>(List.of(total, total + 1));")
        elif ret == "String":
            self.add(body, "return \"%s\" + total;" % self.pick(STRINGS))
        elif ret == "boolean":
            self.add(body, "return total != 0;")
        elif ret == "char":
            self.add(body, "return (char) ('a' + Math.abs(total % 26));")
        else:
            self.add(body, "return (%s) total;" % ret)
        self.add(indent, "}")
        self.add(indent)

    def nested_class(self, indent, index):
        r = self.rnd
        name = cap(self.pick(NOUNS)) + cap(self.pick(NOUNS)) + str(index)
        self.method_names = set()
        self.javadoc(indent, "A %s used by the exercises in lesson %d." % (name.lower(), index % 12 + 1), [], None)
        self.add(indent, "static class %s implements Comparable<%s> {" % (name, name))
        body = indent + 1
        self.add(body, "private static final long serialVersionUID = %dL;" % r.randint(1, 10 ** 12))
        self.add(body, "private int count;")
        for _ in range(r.randint(1, 4)):
            t = self.pick(TYPES)
            self.unique += 1
            self.add(body, "private %s %s%d = %s;" % (t, self.pick(NOUNS), self.unique, self.number(t)))
        self.add(body, "private static final Map<String, List<Integer>> index = new HashMap<>();")
        self.add(body)
        self.add(body, "@Override")
        self.add(body, "public int compareTo(%s other) {" % name)
        self.add(body + 1, "return Integer.compare(count, other.count);")
        self.add(body, "}")
        self.add(body)
        for _ in range(r.randint(2, 6)):
            self.method(body, name)
        self.add(indent, "}")
        self.add(indent)

    def large(self, total_lines):
        self.add(0, "package no.school.exercises;")
        self.add(0)
        for imp in ["java.util.ArrayList", "java.util.HashMap", "java.util.List", "java.util.Map"]:
            self.add(0, "import %s;" % imp)
        self.add(0)
        self.add(0, "// Generated sample for the start-up benchmark: many classes, methods, comments and strings.")
        self.add(0, "public class LargeSample {")
        index = 0
        while len(self.lines) < total_lines - 120:
            self.nested_class(1, index)
            index += 1
        self.add(1, "public static void main(String[] args) {")
        self.add(2, "System.out.println(\"%d classes\");" % index)
        self.add(1, "}")
        while len(self.lines) < total_lines - 1:
            self.add(1, "// %s" % self.pick(COMMENTS))
        self.add(0, "}")
        return "\n".join(self.lines) + "\n"


# --------------------------------------------------------------------------------------------------------------
# Starting a program and watching its window and memory

class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("xclient", XClientMessageEvent),
                ("pad", ctypes.c_long * 24)]


MAP_NOTIFY = 19
CLIENT_MESSAGE = 33
PING_INTERVAL = 0.025
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
XA_CARDINAL = 6


class MapWatcher:
    """Reports top-level windows as they are mapped, through MapNotify events on the root window."""

    def __init__(self):
        name = ctypes.util.find_library("X11") or "libX11.so.6"
        x = ctypes.CDLL(name)
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                 ctypes.POINTER(XEvent)]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        # A window can vanish between its MapNotify and the property query; ignore such errors instead of exiting.
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self._handler = handler_type(lambda display, error: 0)
        x.XSetErrorHandler.argtypes = [handler_type]
        x.XSetErrorHandler.restype = ctypes.c_void_p
        x.XSetErrorHandler(self._handler)
        self.x = x
        self.display = x.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open display %s" % os.environ.get("DISPLAY", "(unset)"))
        self.fd = x.XConnectionNumber(self.display)
        self.pid_atom = x.XInternAtom(self.display, b"_NET_WM_PID", 0)
        self.protocols_atom = x.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        self.ping_atom = x.XInternAtom(self.display, b"_NET_WM_PING", 0)
        self.pings_sent = {}  # number -> monotonic ns when sent
        self.next_ping = 0.0
        self.longest_ping_ns = 0
        x.XSelectInput(self.display, x.XDefaultRootWindow(self.display), SUBSTRUCTURE_NOTIFY_MASK)
        x.XSync(self.display, 0)

    def window_pid(self, window):
        actual_type, actual_format = ctypes.c_ulong(), ctypes.c_int()
        nitems, after = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ubyte)()
        status = self.x.XGetWindowProperty(self.display, window, self.pid_atom, 0, 1, 0, XA_CARDINAL,
                                           ctypes.byref(actual_type), ctypes.byref(actual_format),
                                           ctypes.byref(nitems), ctypes.byref(after), ctypes.byref(data))
        pid = None
        if status == 0 and data:
            if actual_format.value == 32 and nitems.value >= 1:
                pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0]
            self.x.XFree(data)
        return pid

    def wait_for(self, pid, proc, deadline):
        """Returns (time_ns, window) once a top-level window of `pid` is mapped."""
        event = XEvent()
        while True:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, ctypes.byref(event))
                if event.type == MAP_NOTIFY and not event.xmap.override_redirect:
                    now = time.monotonic_ns()
                    if self.window_pid(event.xmap.window) == pid:
                        return now, event.xmap.window
            check_alive(proc)
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise TimeoutError
            select.select([self.fd], [], [], min(remaining, 0.25))

    def send_ping(self, window):
        """Asks the program's window for a _NET_WM_PING answer; its main loop sends it when it gets to it."""
        number = len(self.pings_sent) + 1
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self.protocols_atom
        event.xclient.format = 32
        event.xclient.l[0] = self.ping_atom
        event.xclient.l[1] = number
        event.xclient.l[2] = window
        self.pings_sent[number] = time.monotonic_ns()
        self.x.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        self.x.XFlush(self.display)

    def pump_pings(self, window, seconds):
        """For `seconds`, pings the window every 25 ms; the longest round trip is the longest main-loop stall."""
        end = time.monotonic() + seconds
        event = XEvent()
        while True:
            now = time.monotonic()
            if now >= self.next_ping:
                self.send_ping(window)
                self.next_ping = now + PING_INTERVAL
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, ctypes.byref(event))
                answer = event.xclient
                if (event.type == CLIENT_MESSAGE and answer.message_type == self.protocols_atom
                        and answer.l[0] == self.ping_atom and answer.l[1] in self.pings_sent):
                    sent = self.pings_sent[answer.l[1]]
                    self.pings_sent[answer.l[1]] = None
                    if sent is not None:
                        self.longest_ping_ns = max(self.longest_ping_ns, time.monotonic_ns() - sent)
            if now >= end:
                break
            select.select([self.fd], [], [], max(0.0, min(end, self.next_ping) - now))

    def longest_stall_ms(self):
        """The longest round trip, counting the pings still unanswered as waiting until now."""
        now = time.monotonic_ns()
        waiting = [now - sent for sent in self.pings_sent.values() if sent is not None]
        return max([self.longest_ping_ns] + waiting) / 1e6

    def close(self):
        self.x.XCloseDisplay(self.display)


def visible_windows(pid):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=False)
    return [int(w) for w in result.stdout.split()]


def poll_xdotool(pid, proc, deadline, interval):
    while True:
        windows = visible_windows(pid)
        now = time.monotonic_ns()
        if windows:
            return now, windows[0]
        check_alive(proc)
        if time.monotonic() >= deadline:
            raise TimeoutError
        time.sleep(interval)


class ProgramExited(Exception):
    pass


def check_alive(proc):
    if proc.poll() is not None:
        raise ProgramExited("exited with status %d before its window was shown" % proc.returncode)


def read_rss_kb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise ProgramExited("no VmRSS for process %d" % pid)


def read_cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def wait_for_settled_rss(pid, proc, args, pause):
    """Samples VmRSS until it has stayed within a small band, with the process nearly idle, for a while;
    `pause(seconds)` waits between samples."""
    window = max(2, args.settle_samples)
    deadline = time.monotonic() + args.settle_cap
    rss_history, cpu_history = [], []
    hz = os.sysconf("SC_CLK_TCK")
    while True:
        if proc.poll() is not None:
            raise ProgramExited("exited with status %d while its memory was measured" % proc.returncode)
        rss_history.append(read_rss_kb(pid))
        cpu_history.append(read_cpu_ticks(pid))
        if len(rss_history) >= window:
            rss, cpu = rss_history[-window:], cpu_history[-window:]
            band = max(args.settle_band_kb, rss[-1] * args.settle_band_pct / 100.0)
            busy = (cpu[-1] - cpu[0]) / hz / ((window - 1) * args.settle_interval)
            if max(rss) - min(rss) <= band and busy <= args.settle_busy:
                return rss[-1], True
        if time.monotonic() >= deadline:
            return rss_history[-1], False
        pause(args.settle_interval)


def stop(proc):
    if proc.poll() is not None:
        return
    for sig, wait in ((signal.SIGTERM, 5), (signal.SIGKILL, 5)):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            return
        try:
            proc.wait(timeout=wait)
            return
        except subprocess.TimeoutExpired:
            pass


def command_run(args):
    try:
        watcher = MapWatcher() if not args.poll else None
    except (OSError, RuntimeError) as error:
        print("startup_helper: X events unavailable (%s); polling xdotool" % error, file=sys.stderr)
        watcher = None
    log = open(args.log, "ab") if args.log else subprocess.DEVNULL
    start = time.monotonic_ns()
    proc = subprocess.Popen([args.program, args.file], stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                            start_new_session=True)
    try:
        deadline = time.monotonic() + args.map_timeout
        if watcher:
            mapped, window = watcher.wait_for(proc.pid, proc, deadline)
            if not args.no_settle:
                watcher.send_ping(window)
                watcher.next_ping = time.monotonic() + PING_INTERVAL
            # Confirm with xdotool, which checks the window's map state itself.
            if window not in visible_windows(proc.pid):
                print("startup_helper: xdotool does not list window 0x%x as visible" % window, file=sys.stderr)
        else:
            mapped, window = poll_xdotool(proc.pid, proc, deadline, 0.02)
        startup_ms = (mapped - start) / 1e6
        if args.log:
            title = subprocess.run(["xdotool", "getwindowname", str(window)], stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, text=True, check=False).stdout.strip()
            log.write(("window 0x%x \"%s\" mapped after %.1f ms\n" % (window, title, startup_ms)).encode())
            log.flush()
        if args.no_settle:
            rss_kb, settled = read_rss_kb(proc.pid), False
        else:
            # While the memory settles, the window's answers to pings give the longest main-loop stall.
            pause = (lambda seconds: watcher.pump_pings(window, seconds)) if watcher else time.sleep
            rss_kb, settled = wait_for_settled_rss(proc.pid, proc, args, pause)
        stall_ms = watcher.longest_stall_ms() if watcher and not args.no_settle else float("nan")
        print("%.1f\t%d\t%d\t%.1f" % (startup_ms, rss_kb, 1 if settled else 0, stall_ms))
        return 0
    except TimeoutError:
        print("startup_helper: no window of %s within %g s" % (args.program, args.map_timeout), file=sys.stderr)
        return 2
    except ProgramExited as error:
        print("startup_helper: %s %s" % (args.program, error), file=sys.stderr)
        return 2
    finally:
        stop(proc)
        if watcher:
            watcher.close()


# --------------------------------------------------------------------------------------------------------------
# Report

def command_report(args):
    runs = {}  # (input label, program) -> [(ms, kb, settled, stall ms)]
    inputs = []
    with open(args.results) as results:
        for line in results:
            if not line.strip():
                continue
            label, program, ms, kb, settled, stall = line.rstrip("\n").split("\t")
            if label not in inputs:
                inputs.append(label)
            runs.setdefault((label, program), []).append((float(ms), int(kb), settled == "1", float(stall)))

    def med(label, program, column):
        values = [run[column] for run in runs.get((label, program), [])]
        return statistics.median(values) if values else float("nan")

    width = max(len("input"), *(len(label) for label in inputs))
    header = "%-*s  %9s %11s %6s   %9s %11s %6s   %9s %11s" % (
        width, "input", "ours ms", "minimal ms", "ratio", "ours MiB", "minimal MiB", "ratio", "ours stall",
        "min. stall")
    print(header)
    print("-" * len(header))
    verdicts, failed, unsettled = [], False, 0
    for label in inputs:
        ours_ms, min_ms = med(label, "ours", 0), med(label, "minimal", 0)
        ours_kb, min_kb = med(label, "ours", 1), med(label, "minimal", 1)
        time_ratio, mem_ratio = ours_ms / min_ms, ours_kb / min_kb
        print("%-*s  %9.1f %11.1f %6.2f   %9.1f %11.1f %6.2f   %9.1f %11.1f" % (
            width, label, ours_ms, min_ms, time_ratio, ours_kb / 1024, min_kb / 1024, mem_ratio,
            med(label, "ours", 3), med(label, "minimal", 3)))
        parts = []
        for name, ratio in (("time", time_ratio), ("memory", mem_ratio)):
            ok = ratio <= args.limit
            failed |= not ok
            parts.append("%s %s" % (name, "yes" if ok else "NO"))
        verdicts.append("%s: %s" % (label.split(",")[0], ", ".join(parts)))
        unsettled += sum(1 for key, values in runs.items() if key[0] == label for run in values if not run[2])
    print("Within %.2fx of the minimal program: %s" % (args.limit, "; ".join(verdicts)))
    counts = sorted(set(len(values) for values in runs.values()))
    print("Medians of %s runs each; time: until the window is mapped; memory: VmRSS once settled; stall: the "
          "longest main-loop block from the mapping until then (answers to _NET_WM_PING every 25 ms)."
          % "/".join(str(c) for c in counts))
    if unsettled:
        print("Warning: in %d run(s) the memory had not settled when the cap was reached; the last sample was "
              "used." % unsettled)
    return 1 if failed else 0


# --------------------------------------------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("small-java")
    p.add_argument("file")
    p = sub.add_parser("large-java")
    p.add_argument("file")
    p.add_argument("lines", nargs="?", type=int, default=100000)
    p = sub.add_parser("run")
    p.add_argument("--map-timeout", type=float, default=120.0, help="seconds to wait for the window")
    p.add_argument("--settle-cap", type=float, default=60.0, help="seconds to wait for the memory to settle")
    p.add_argument("--settle-interval", type=float, default=0.1, help="seconds between memory samples")
    p.add_argument("--settle-samples", type=int, default=10, help="samples that must agree")
    p.add_argument("--settle-band-kb", type=float, default=256.0, help="allowed spread in kB ...")
    p.add_argument("--settle-band-pct", type=float, default=0.5, help="... or in percent, whichever is larger")
    p.add_argument("--settle-busy", type=float, default=0.1, help="allowed CPU share while settling")
    p.add_argument("--no-settle", action="store_true", help="kill the program as soon as its window is shown")
    p.add_argument("--poll", action="store_true", help="poll xdotool instead of listening for X events")
    p.add_argument("--log", help="append the program's output to this file")
    p.add_argument("program")
    p.add_argument("file")
    p = sub.add_parser("report")
    p.add_argument("--limit", type=float, default=1.25)
    p.add_argument("results")
    args = parser.parse_args()

    if args.command == "small-java":
        with open(args.file, "w", encoding="utf-8") as out:
            out.write(SMALL_JAVA)
        return 0
    if args.command == "large-java":
        with open(args.file, "w", encoding="utf-8") as out:
            out.write(JavaGen(20240611).large(args.lines))
        return 0
    if args.command == "run":
        return command_run(args)
    return command_report(args)


if __name__ == "__main__":
    sys.exit(main())
