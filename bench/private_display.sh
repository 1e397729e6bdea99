# Sourced by the benchmark scripts that run one benchmark program on a private Xvfb server (started and stopped by
# xvfb-run). Set `bench_name` (the script's name, for messages) before sourcing it.
#
# Environment:
#   BENCH_BUILD_DIR   the CMake build folder   (default: build under the repository)

script_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo_root="$(cd "${script_dir}/.." && pwd)"
build_dir="${BENCH_BUILD_DIR:-${repo_root}/build}"

die() {
    printf '%s: %s\n' "${bench_name}" "$*" >&2
    exit 2
}

# Stops with a message when one of the named programs is missing.
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "${tool}" >/dev/null || die "${tool} is not installed (apt-get install xvfb xauth python3)"
    done
}

# Runs the command on a private X server: X11 there, and no accessibility bus to wait for, as in the start-up
# benchmark.
run_on_private_display() {
    export GDK_BACKEND=x11
    export NO_AT_BRIDGE=1
    unset WAYLAND_DISPLAY
    xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" "$@"
}
