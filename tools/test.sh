#!/usr/bin/env bash
# Installs what is missing, builds Tolvik-mini and runs every test. GUI tests get a virtual display of their own.
# Run as root from a clone of the repository: bash tools/test.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/install-deps.sh" --tests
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

cd "$here/../build"
ctest --output-on-failure -j2 --timeout 600
