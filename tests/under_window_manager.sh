#!/bin/sh
# Runs a test program on the display with a window manager that tools/test.sh starts (TOLVIK_WM_DISPLAY).
if [ -z "${TOLVIK_WM_DISPLAY:-}" ]; then
    echo "TOLVIK_WM_DISPLAY is not set: these tests need an X display with a window manager." >&2
    echo "tools/test.sh starts one; by hand: Xvfb :92 & DISPLAY=:92 openbox --sm-disable & TOLVIK_WM_DISPLAY=:92 ctest" >&2
    exit 1
fi
DISPLAY="$TOLVIK_WM_DISPLAY" exec "$@"
