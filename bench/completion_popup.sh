#!/usr/bin/env bash
# Completion pop-up benchmark: runs completion_popup_bench on a private Xvfb server (started and stopped by
# xvfb-run). The program opens the editor's completion pop-up on a 10,000-entry word list again and again and
# prints each opening's time (from the call Ctrl+Space makes until the list is painted) and the median, in turn with
# the floor (Scintilla's own list on a bare wxStyledTextCtrl).
#
# Usage: bench/completion_popup.sh [RUNS] [ENTRIES]      (defaults: 15 runs, 10000 entries)
#
# Environment:
#   BENCH_BUILD_DIR   the CMake build folder   (default: build under the repository)
#   BENCH_PROGRAM     the benchmark program    (default: bench/completion_popup_bench under BENCH_BUILD_DIR)
set -euo pipefail

script_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo_root="$(cd "${script_dir}/.." && pwd)"
build_dir="${BENCH_BUILD_DIR:-${repo_root}/build}"
program="${BENCH_PROGRAM:-${build_dir}/bench/completion_popup_bench}"

die() {
    printf 'completion_popup.sh: %s\n' "$*" >&2
    exit 2
}

for tool in xvfb-run Xvfb xauth; do
    command -v "${tool}" >/dev/null || die "${tool} is not installed (apt-get install xvfb xauth)"
done
[[ -x "${program}" ]] || die "completion_popup_bench is not built: ${program} (build it, or set BENCH_PROGRAM)"

# X11 on the private server and no accessibility bus to wait for, as in the start-up benchmark.
export GDK_BACKEND=x11
export NO_AT_BRIDGE=1
unset WAYLAND_DISPLAY
exec xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" "${program}" "$@"
