#!/usr/bin/env bash
# Runs the classroom-terminal matrix on demand and prints a table: for each terminal, whether the script
# compile-and-run, the input/output panel's compile (correct and broken program) and the JAR build work in it.
# It covers every terminal the end-to-end tests know, konsole included (tools/install-deps.sh --tests installs
# them all), and Debian's wrapper scripts with an instance of their terminal already open; terminals that are not
# installed are reported as such, and a case that does not end within five minutes as hanging.
# Usage: bench/terminals.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
tests="$build/tests/e2e_tests"
[[ -x "$tests" ]] || { echo "build first: $tests is missing" >&2; exit 1; }

display=""
for number in $(seq 150 199); do
    if [[ ! -e "/tmp/.X${number}-lock" ]]; then
        display=":${number}"
        break
    fi
done
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
export DISPLAY="$display"
for _ in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

cases=(ScriptCompileAndRunInAFolderWithBlankDollarAndCyrillicLetters PanelCompileWaitsForJavac
    PanelCompileOfABrokenProgramStaysOpenUntilEnter JarBuildRunsJarInTheTerminal)
headers=("script run" "panel compile" "broken compile stays" "JAR build")

result_of() { # gtest filter -> runs / FAILS / HANGS / not installed
    local output status=0
    output=$(timeout 300 "$tests" --gtest_filter="$1" 2>&1) || status=$?
    if ((status == 124)); then
        echo "HANGS"
    elif grep -q "\[  SKIPPED \]" <<<"$output"; then
        echo "not installed"
    elif grep -q "\[  PASSED  \] 1 test" <<<"$output"; then
        echo "runs"
    else
        echo "FAILS"
    fi
}

printf '| %-15s |' "terminal"
for header in "${headers[@]}"; do printf ' %-20s |' "$header"; done
printf '\n|-----------------|'
for _ in "${headers[@]}"; do printf '%s|' "----------------------"; done
printf '\n'
for terminal in xterm urxvt lxterminal mate-terminal xfce4-terminal terminator gnome-terminal konsole; do
    printf '| %-15s |' "$terminal"
    for case in "${cases[@]}"; do
        printf ' %-20s |' "$(result_of "Classroom/TerminalsTest.$case/${terminal//-/_}")"
    done
    printf '\n'
done

printf '\n| %-22s | %-20s |\n|------------------------|----------------------|\n' "wrapper, instance open" "panel compile"
for terminal in xfce4-terminal mate-terminal gnome-terminal; do
    printf '| %-22s | %-20s |\n' "$terminal.wrapper" \
        "$(result_of "Debian/WrapperWithAnOpenInstanceTest.PanelCompileWaitsForJavac/${terminal//-/_}")"
done
