#!/usr/bin/env bash
# Start-up benchmark: compares the editor with bench_minimal_stc (a frame holding one wxStyledTextCtrl) on a
# 30-line Java file and a generated 100,000-line Java file. For each program and file it measures, over several
# runs, the time from process start until the window is mapped and the resident memory (VmRSS) once it has
# settled, then prints the medians, the ratios (ours / minimal) and whether each ratio is within the limit.
# Everything runs on a private Xvfb server started here.
#
# Usage: bench/startup.sh [--ours PATH] [--minimal PATH] [--runs N] [--warmup N] [--limit X] [--keep DIR]
#
# Environment (options win over these):
#   BENCH_OURS          the editor executable        (default: stage/tolvik-mini-exp under BENCH_BUILD_DIR)
#   BENCH_MINIMAL       the minimal program          (default: bench_minimal_stc found under BENCH_BUILD_DIR)
#   BENCH_BUILD_DIR     the CMake build folder       (default: build under the repository)
#   BENCH_RUNS          measured runs per pair       (default 7)
#   BENCH_WARMUP        unmeasured runs per pair     (default 1)
#   BENCH_LIMIT         allowed ratio                (default 1.25)
#   BENCH_MAP_TIMEOUT   seconds to wait for a window (default 120)
#   BENCH_SETTLE_CAP    seconds to wait for memory to settle (default 60)
#   BENCH_KEEP          folder to keep the input files, raw results and program output in (default: none)
#   BENCH_STRICT=1      exit with status 1 when a ratio is over the limit
set -euo pipefail

script_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo_root="$(cd "${script_dir}/.." && pwd)"
helper="${script_dir}/startup_helper.py"

ours="${BENCH_OURS:-}"
minimal="${BENCH_MINIMAL:-}"
build_dir="${BENCH_BUILD_DIR:-${repo_root}/build}"
runs="${BENCH_RUNS:-7}"
warmup="${BENCH_WARMUP:-1}"
limit="${BENCH_LIMIT:-1.25}"
map_timeout="${BENCH_MAP_TIMEOUT:-120}"
settle_cap="${BENCH_SETTLE_CAP:-60}"
keep="${BENCH_KEEP:-}"
strict="${BENCH_STRICT:-0}"

usage() {
    sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed '$d' | sed 's/^# \{0,1\}//'
}

die() {
    printf 'startup.sh: %s\n' "$*" >&2
    exit 2
}

while [[ $# -gt 0 ]]; do
    case "$1" in
        --ours) ours="${2:?--ours needs a path}"; shift 2 ;;
        --minimal) minimal="${2:?--minimal needs a path}"; shift 2 ;;
        --runs) runs="${2:?--runs needs a number}"; shift 2 ;;
        --warmup) warmup="${2:?--warmup needs a number}"; shift 2 ;;
        --limit) limit="${2:?--limit needs a number}"; shift 2 ;;
        --keep) keep="${2:?--keep needs a folder}"; shift 2 ;;
        -h|--help) usage; exit 0 ;;
        *) usage >&2; die "unknown argument: $1" ;;
    esac
done

[[ "${runs}" =~ ^[1-9][0-9]*$ ]] || die "runs must be a positive number: ${runs}"
[[ "${warmup}" =~ ^[0-9]+$ ]] || die "warmup must be a number: ${warmup}"

for tool in Xvfb xdotool python3; do
    command -v "${tool}" >/dev/null || die "${tool} is not installed"
done

if [[ -z "${ours}" ]]; then
    ours="${build_dir}/stage/tolvik-mini-exp"
fi
if [[ -z "${minimal}" ]]; then
    minimal="${build_dir}/bench/bench_minimal_stc"
    if [[ ! -x "${minimal}" && -d "${build_dir}" ]]; then
        found="$(find "${build_dir}" -type f -name bench_minimal_stc -perm -u+x -print -quit)"
        [[ -z "${found}" ]] || minimal="${found}"
    fi
fi
[[ -x "${ours}" ]] || die "the editor is not built: ${ours} (build it, or set BENCH_OURS / --ours)"
[[ -x "${minimal}" ]] || die "bench_minimal_stc is not built: ${minimal} (build it, or set BENCH_MINIMAL / --minimal)"
ours="$(cd "$(dirname "${ours}")" && pwd)/$(basename "${ours}")"
minimal="$(cd "$(dirname "${minimal}")" && pwd)/$(basename "${minimal}")"

work="$(mktemp -d "${TMPDIR:-/tmp}/tolvik-startup.XXXXXX")"
xvfb_pid=""

# shellcheck disable=SC2317 # called from the EXIT trap
cleanup() {
    if [[ -n "${xvfb_pid}" ]]; then
        kill "${xvfb_pid}" 2>/dev/null || true
        wait "${xvfb_pid}" 2>/dev/null || true
    fi
    if [[ -n "${keep}" ]]; then
        mkdir -p "${keep}"
        cp -- "${work}"/* "${keep}/" 2>/dev/null || true
    fi
    rm -rf -- "${work}"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A private X server on the first free display number from 90 on.
start_xvfb() {
    local n
    for n in $(seq 90 199); do
        [[ -e "/tmp/.X${n}-lock" || -e "/tmp/.X11-unix/X${n}" ]] && continue
        # -noreset keeps the root window's properties from one program to the next, as a desktop session does:
        # GTK keeps its choice of GL visuals there (GDK_VISUALS), and without it every program would load Mesa's
        # GL (about 50 MB resident) to choose them again.
        Xvfb ":${n}" -screen 0 1600x1200x24 -nolisten tcp -noreset >"${work}/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 200); do
            if ! kill -0 "${xvfb_pid}" 2>/dev/null; then
                break # it lost a race for this display number; try the next one
            fi
            if DISPLAY=":${n}" xdotool getdisplaygeometry >/dev/null 2>&1; then
                display=":${n}"
                return 0
            fi
            sleep 0.05
        done
        kill "${xvfb_pid}" 2>/dev/null || true
        wait "${xvfb_pid}" 2>/dev/null || true
        xvfb_pid=""
    done
    die "could not start Xvfb (see ${work}/xvfb.log)"
}

display=""
start_xvfb
export DISPLAY="${display}"
# Same surroundings for both programs: X11 on the private server, no accessibility bus to wait for.
export GDK_BACKEND=x11
export NO_AT_BRIDGE=1
unset WAYLAND_DISPLAY

small="${work}/Marks.java"
large="${work}/LargeSample.java"
python3 "${helper}" small-java "${small}"
python3 "${helper}" large-java "${large}" 100000

describe() {
    local file="$1" lines bytes
    lines="$(wc -l <"${file}")"
    bytes="$(wc -c <"${file}")"
    awk -v l="${lines}" -v b="${bytes}" 'BEGIN {
        if (b >= 1000000) printf "%d lines, %.1f MB", l, b / 1e6; else printf "%d lines, %.1f kB", l, b / 1e3 }'
}

results="${work}/results.tsv"
: >"${results}"
log="${work}/programs.log"

# run_one LABEL PROGRAM_NAME EXECUTABLE FILE [extra helper options]
run_one() {
    local label="$1" name="$2" exe="$3" file="$4" line
    shift 4
    printf '=== %s %s\n' "${name}" "${file}" >>"${log}"
    if ! line="$(python3 "${helper}" run --map-timeout "${map_timeout}" --settle-cap "${settle_cap}" \
        --log "${log}" "$@" "${exe}" "${file}")"; then
        printf 'startup.sh: %s failed on %s; its output:\n' "${name}" "${file}" >&2
        tail -n 20 "${log}" >&2
        exit 2
    fi
    printf '%s\t%s\t%s\n' "${label}" "${name}" "${line}"
}

printf 'Display %s; ours: %s\n' "${DISPLAY}" "${ours}"
printf 'minimal: %s\n' "${minimal}"
for file in "${small}" "${large}"; do
    label="$(describe "${file}")"
    printf 'Measuring %s: %d warm-up and %d measured runs per program\n' "${label}" "${warmup}" "${runs}"
    for ((i = 0; i < warmup; i++)); do
        run_one "${label}" ours "${ours}" "${file}" --no-settle >/dev/null
        run_one "${label}" minimal "${minimal}" "${file}" --no-settle >/dev/null
    done
    for ((i = 1; i <= runs; i++)); do
        # Alternate the order so that neither program always runs right after the other.
        if ((i % 2)); then order=(ours minimal); else order=(minimal ours); fi
        for name in "${order[@]}"; do
            if [[ "${name}" == ours ]]; then exe="${ours}"; else exe="${minimal}"; fi
            run_one "${label}" "${name}" "${exe}" "${file}" >>"${results}"
            tail -n 1 "${results}" | awk -F '\t' '{ printf "  run %d %-8s %8.1f ms %8.1f MiB %8.1f ms stall%s\n", \
                i, $2, $3, $4 / 1024, $6, ($5 == "1" ? "" : "  (memory not settled)") }' i="${i}"
        done
    done
done

printf '\n'
status=0
python3 "${helper}" report --limit "${limit}" "${results}" || status=$?
if [[ "${status}" -gt 1 ]]; then
    die "could not write the report"
fi
if [[ -n "${keep}" ]]; then
    printf 'Inputs, raw results and program output are kept in %s\n' "${keep}"
fi
if [[ "${strict}" == 1 ]]; then
    exit "${status}"
fi
exit 0
