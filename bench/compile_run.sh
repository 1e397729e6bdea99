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

script_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo_root="$(cd "${script_dir}/.." && pwd)"
build_dir="${BENCH_BUILD_DIR:-${repo_root}/build}"
program="${build_dir}/bench/compile_run_bench"
terminal="${build_dir}/bench/bench_fake_terminal"
rounds="${1:-15}"

die() {
    printf 'compile_run.sh: %s\n' "$*" >&2
    exit 2
}

for tool in xvfb-run Xvfb xauth python3; do
    command -v "${tool}" >/dev/null || die "${tool} is not installed"
done
[[ -x "${program}" && -x "${terminal}" ]] || die "compile_run_bench is not built: ${program}"

work="$(mktemp -d "${TMPDIR:-/tmp}/tolvik-compile-run-files.XXXXXX")"
trap 'rm -rf -- "${work}"' EXIT
python3 "${script_dir}/startup_helper.py" small-java "${work}/Small.java"
python3 "${script_dir}/startup_helper.py" large-java "${work}/Big.java" 100000

export GDK_BACKEND=x11
export NO_AT_BRIDGE=1
unset WAYLAND_DISPLAY
xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" "${program}" "${rounds}" "${terminal}" "${work}/Small.java" \
    "${work}/Big.java"
