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

display=""
for number in $(seq 90 140); do
    if [[ ! -e "/tmp/.X${number}-lock" && ! -e "/tmp/.X11-unix/X${number}" ]]; then
        display=":${number}"
        break
    fi
done
[[ -n "$display" ]] || { echo "no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
export DISPLAY="$display"
for _ in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $display" >&2; exit 1; }

# A second display with a small window manager: without one no window is ever activated, so the tests of what
# activation does (tests/CMakeLists.txt) run there.
wm_display=""
for number in $(seq 90 140); do
    if [[ ":${number}" != "$display" && ! -e "/tmp/.X${number}-lock" && ! -e "/tmp/.X11-unix/X${number}" ]]; then
        wm_display=":${number}"
        break
    fi
done
[[ -n "$wm_display" ]] || { echo "no free X display number for the window manager" >&2; exit 1; }
Xvfb "$wm_display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
wm_xvfb_pid=$!
trap 'kill "$xvfb_pid" "$wm_xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
    DISPLAY="$wm_display" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
DISPLAY="$wm_display" xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $wm_display" >&2; exit 1; }
DISPLAY="$wm_display" openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!
trap 'kill "$openbox_pid" "$wm_xvfb_pid" "$xvfb_pid" 2>/dev/null || true' EXIT
wm_running() { DISPLAY="$wm_display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
for _ in $(seq 1 100); do
    wm_running && break
    sleep 0.1
done
wm_running || { echo "openbox did not start on $wm_display" >&2; exit 1; }
export TOLVIK_WM_DISPLAY="$wm_display"

cd "$here/../build"
ctest --output-on-failure -j2 --timeout 600
