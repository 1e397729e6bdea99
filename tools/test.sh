#!/usr/bin/env bash
# Installs what is missing, builds Tolvik-mini and runs every test. GUI tests get virtual displays of their own,
# one of them with a window manager.
# Run as root from a clone of the repository: bash tools/test.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/install-deps.sh" --tests
# The dialog tests start the program as on a Russian desktop (LANG=ru_RU.UTF-8); GTK's Russian texts need that locale.
if [[ "$(locale -a 2>/dev/null)" != *ru_RU.utf8* ]]; then
    localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
bash "$here/build.sh"

pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT

# Starts Xvfb on the first free display number other than `$1`; prints its pid and display once it answers.
start_display() {
    local taken="$1" number display=""
    for number in $(seq 90 140); do
        if [[ ":${number}" != "$taken" && ! -e "/tmp/.X${number}-lock" && ! -e "/tmp/.X11-unix/X${number}" ]]; then
            display=":${number}"
            break
        fi
    done
    [[ -n "$display" ]] || { echo "no free X display number" >&2; return 1; }
    Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
    local pid=$!
    for _ in $(seq 1 100); do
        if DISPLAY="$display" xdpyinfo >/dev/null 2>&1; then
            echo "$pid $display"
            return 0
        fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    echo "Xvfb did not start on $display" >&2
    return 1
}

read -r xvfb_pid display < <(start_display "")
pids+=("$xvfb_pid")
export DISPLAY="$display"

# A second display with a small window manager: without one no window is ever activated, so the tests of what
# activation does (tests/CMakeLists.txt) run there.
read -r wm_xvfb_pid wm_display < <(start_display "$display")
pids+=("$wm_xvfb_pid")
wm_log=$(mktemp)
start_wm() {
    DISPLAY="$wm_display" openbox --sm-disable >>"$wm_log" 2>&1 &
    wm_pid=$!
    pids+=("$wm_pid")
}
wm_running() { DISPLAY="$wm_display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
start_wm
# Up to 60 s, and openbox started again should it have ended: once it did not come up within 10 s here.
for _ in $(seq 1 600); do
    wm_running && break
    kill -0 "$wm_pid" 2>/dev/null || start_wm
    sleep 0.1
done
wm_running || { echo "openbox did not start on $wm_display:" >&2; cat "$wm_log" >&2; exit 1; }
rm -f "$wm_log"
export TOLVIK_WM_DISPLAY="$wm_display"

cd "$here/../build"
ctest --output-on-failure -j2 --timeout 600

# The classroom installation: the Debian package installed, used by two ordinary users, and removed again.
bash "$here/classroom-test.sh" "$here/../build"
