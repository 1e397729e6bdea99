#!/usr/bin/env python3
"""HTML export benchmark: the editor's exporter against GNU source-highlight, side by side in one run.

Both programs do the same work on the same generated 100,000-line Java file (the one bench/startup.sh uses):
read it, make a syntax-coloured HTML page, write the page. Each run times both whole processes, in alternating
order; the report gives the medians and the median of the per-run ratios source-highlight / ours.

    bench/html_export.py [--ours PATH] [--runs N] [--warmup N] [--lines N] [--aim X] [--keep DIR]

Needs python3 and source-highlight (apt-get install source-highlight); installs nothing. The editor's side is
html_export_bench, built with the default target into build/bench/ (or set BENCH_BUILD_DIR / --ours).
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)


def die(message):
    print("html_export.py: " + message, file=sys.stderr)
    sys.exit(2)


def timed(argv):
    """Runs argv; gives its wall time in ms and its standard output."""
    start = time.perf_counter()
    done = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    elapsed = (time.perf_counter() - start) * 1000.0
    if done.returncode != 0:
        die("%s failed with status %d: %s" % (argv[0], done.returncode, done.stderr.strip()))
    return elapsed, done.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    build_dir = os.environ.get("BENCH_BUILD_DIR", os.path.join(REPO, "build"))
    parser.add_argument("--ours", default=os.path.join(build_dir, "bench", "html_export_bench"))
    parser.add_argument("--runs", type=int, default=7, help="measured runs per program (default 7)")
    parser.add_argument("--warmup", type=int, default=1, help="unmeasured runs per program first (default 1)")
    parser.add_argument("--lines", type=int, default=100000, help="lines of the generated Java file")
    parser.add_argument("--aim", type=float, default=3.0, help="how many times faster ours should be (default 3)")
    parser.add_argument("--keep", help="keep the input and both pages in this folder")
    args = parser.parse_args()
    if args.runs < 1 or args.warmup < 0:
        die("runs must be at least 1 and warmup at least 0")

    ours = os.path.abspath(args.ours)
    if not os.access(ours, os.X_OK):
        die("html_export_bench is not built: %s (build it, or set BENCH_BUILD_DIR / --ours)" % ours)
    highlighter = shutil.which("source-highlight")
    if not highlighter:
        die("source-highlight is not installed (apt-get install source-highlight)")

    work = tempfile.mkdtemp(prefix="tolvik-html-export.")
    try:
        source = os.path.join(work, "LargeSample.java")
        subprocess.run([sys.executable, os.path.join(HERE, "startup_helper.py"), "large-java", source,
                        str(args.lines)], check=True)
        ours_page = os.path.join(work, "ours.html")
        their_page = os.path.join(work, "source-highlight.html")
        commands = {
            "ours": [ours, source, ours_page],
            "source-highlight": [highlighter, "-s", "java", "-f", "html", "-i", source, "-o", their_page],
        }
        size = os.path.getsize(source)
        print("Input: %d lines, %.1f MB; %d warm-up and %d measured runs per program"
              % (args.lines, size / 1e6, args.warmup, args.runs))
        for _ in range(args.warmup):
            for argv in commands.values():
                timed(argv)

        times = {name: [] for name in commands}
        export_only = []
        for run in range(1, args.runs + 1):
            # Alternate the order so that neither program always runs right after the other.
            order = ["ours", "source-highlight"] if run % 2 else ["source-highlight", "ours"]
            for name in order:
                ms, output = timed(commands[name])
                times[name].append(ms)
                if name == "ours":
                    export_only.append(float(output.strip()))
            print("  run %d: ours %8.1f ms   source-highlight %8.1f ms   ratio %6.1f"
                  % (run, times["ours"][-1], times["source-highlight"][-1],
                     times["source-highlight"][-1] / times["ours"][-1]))

        ratios = [theirs / mine for mine, theirs in zip(times["ours"], times["source-highlight"])]
        median_ratio = statistics.median(ratios)
        print()
        print("%-18s %12s %12s" % ("program", "median ms", "page MB"))
        print("-" * 44)
        print("%-18s %12.1f %12.1f" % ("ours", statistics.median(times["ours"]), os.path.getsize(ours_page) / 1e6))
        print("%-18s %12.1f %12.1f" % ("source-highlight", statistics.median(times["source-highlight"]),
                                       os.path.getsize(their_page) / 1e6))
        print("Making the page alone (ours, in the process): median %.1f ms" % statistics.median(export_only))
        print("Median ratio source-highlight / ours: %.1f; aim at least %.1fx: %s"
              % (median_ratio, args.aim, "yes" if median_ratio >= args.aim else "NO"))
        if args.keep:
            os.makedirs(args.keep, exist_ok=True)
            for path in (source, ours_page, their_page):
                shutil.copy(path, args.keep)
            print("Input and pages are kept in %s" % args.keep)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
