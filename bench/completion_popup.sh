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

bench_name=completion_popup.sh
source "$(dirname "${BASH_SOURCE[0]}")/private_display.sh"
program="${BENCH_PROGRAM:-${build_dir}/bench/completion_popup_bench}"

need_tools xvfb-run Xvfb xauth
[[ -x "${program}" ]] || die "completion_popup_bench is not built: ${program} (build it, or set BENCH_PROGRAM)"

run_on_private_display "${program}" "$@"
