#!/usr/bin/env bash
# Compile-and-run benchmark: writes a 30-line and a 100,000-line (about 4 MB) Java file with the start-up benchmark's
# generator, then runs compile_run_bench on them on a private Xvfb server (started and stopped by xvfb-run). It
# prints, per file, the time from the menu command to the terminal's start in the editor and for a bare fork and exec.
#
# Usage: bench/compile_run.sh [ROUNDS]      (default 15 rounds after one warm-up round)
#
# Environment:
#   BENCH_BUILD_DIR   the CMake build folder   (default: build under the repository)
set -euo pipefail

bench_name=compile_run.sh
source "$(dirname "${BASH_SOURCE[0]}")/private_display.sh"
program="${build_dir}/bench/compile_run_bench"
terminal="${build_dir}/bench/bench_fake_terminal"
rounds="${1:-15}"

need_tools xvfb-run Xvfb xauth python3
[[ -x "${program}" && -x "${terminal}" ]] || die "compile_run_bench is not built: ${program}"

work="$(mktemp -d "${TMPDIR:-/tmp}/tolvik-compile-run-files.XXXXXX")"
trap 'rm -rf -- "${work}"' EXIT
python3 "${script_dir}/startup_helper.py" small-java "${work}/Small.java"
python3 "${script_dir}/startup_helper.py" large-java "${work}/Big.java" 100000

run_on_private_display "${program}" "${rounds}" "${terminal}" "${work}/Small.java" \
    "${work}/Big.java"
