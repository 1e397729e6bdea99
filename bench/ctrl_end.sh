#!/usr/bin/env bash
# Ctrl+End benchmark: writes a 100,000-line (about 4 MB) and a 500,000-line (about 20 MB) Java file with the
# start-up benchmark's generator, then runs ctrl_end_bench on them on a private Xvfb server (started and stopped by
# xvfb-run). It prints, per file, the floor's jump to the end and the editor's, right after opening and once idle.
#
# Usage: bench/ctrl_end.sh [ROUNDS]      (default 5 rounds after one warm-up round)
#
# Environment:
#   BENCH_BUILD_DIR   the CMake build folder   (default: build under the repository)
set -euo pipefail

bench_name=ctrl_end.sh
source "$(dirname "${BASH_SOURCE[0]}")/private_display.sh"
program="${build_dir}/bench/ctrl_end_bench"
rounds="${1:-5}"

need_tools xvfb-run Xvfb xauth python3
[[ -x "${program}" ]] || die "ctrl_end_bench is not built: ${program}"

work="$(mktemp -d "${TMPDIR:-/tmp}/tolvik-ctrl-end.XXXXXX")"
trap 'rm -rf -- "${work}"' EXIT
python3 "${script_dir}/startup_helper.py" large-java "${work}/Big.java" 100000
python3 "${script_dir}/startup_helper.py" large-java "${work}/Huge.java" 500000

run_on_private_display "${program}" "${rounds}" "${work}/Big.java" "${work}/Huge.java"
