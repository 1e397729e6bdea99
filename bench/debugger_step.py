#!/usr/bin/env python3
"""Step latency of the debugger's helper, at the protocol: from a "step over" written to the helper to its whole
"stopped" message read back (the line, the call chain and the variables, an array of 1,000 items among them), on a
30-line program; and from the program's start to its first breakpoint. The editor's painting comes on top.

    python3 bench/debugger_step.py build/stage/helpers/debugger.jar [steps]
"""
import os
import select
import statistics
import subprocess
import sys
import tempfile
import time

PROGRAM = """public class Main {
    static int twice(int v) {
        return 2 * v;
    }
    public static void main(String[] args) {
        int[] a = new int[1000];
        String name = "bench";
        long total = 0;
        for (int i = 0; i < a.length; i++) {
            a[i] = twice(i);
            total += a[i];
        }
        System.out.println(name + " " + total);
    }
}
"""


def read_message(stream):
    """The records of one message, up to its "end" line (a blob announced by a last field "#<n>", docs/helper-framing.md)."""
    lines = []
    while True:
        line = stream.readline()
        if not line:
            return None
        line = line.rstrip(b"\n").decode()
        if line == "end":
            return lines
        words = line.split(" ")
        if len(words) > 1 and words[-1].startswith("#"):
            stream.read(int(words[-1][1:]) + 1)
        lines.append(line)


def main():
    jar = os.path.abspath(sys.argv[1])
    steps = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    folder = tempfile.mkdtemp(prefix="debugger-bench-")
    with open(os.path.join(folder, "Main.java"), "w") as f:
        f.write(PROGRAM)
    subprocess.run(["javac", "-g", "Main.java"], cwd=folder, check=True)
    helper = subprocess.Popen(["java", "-XX:TieredStopAtLevel=1", "-XX:+UseSerialGC", "-jar", jar],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    listening = read_message(helper.stdout)[0].split(" ")
    helper.stdin.write(b"break 10 #9\nMain.java\nend\n")
    helper.stdin.flush()
    started = time.perf_counter()
    program = subprocess.Popen(["java", "-agentlib:jdwp=transport=dt_socket,server=n,address=127.0.0.1:%s,suspend=y"
                                % listening[1], "-Dtolvik.debug.token=" + listening[2], "Main"],
                               cwd=folder, stdout=subprocess.DEVNULL)
    while True:
        message = read_message(helper.stdout)
        if message[0].startswith("stopped"):
            break
    first_stop = time.perf_counter() - started
    helper.stdin.write(b"clear 10 #9\nMain.java\nend\n")
    times = []
    for _ in range(steps):
        begun = time.perf_counter()
        helper.stdin.write(b"step over\nend\n")
        helper.stdin.flush()
        while True:
            message = read_message(helper.stdout)
            if message is None or message[0].startswith("stopped") or message[0].startswith("ended"):
                break
        if message is None or not message[0].startswith("stopped"):
            break
        times.append((time.perf_counter() - begun) * 1000)
    helper.stdin.close()
    helper.wait()
    program.wait()
    print("from the program's start to the first breakpoint: %.0f ms" % (first_stop * 1000))
    print("step over, %d steps: median %.1f ms, 90th percentile %.1f ms, max %.1f ms"
          % (len(times), statistics.median(times), sorted(times)[int(len(times) * 0.9)], max(times)))


if __name__ == "__main__":
    main()
