#!/usr/bin/env bash
# Runs the classroom-terminal matrix on demand and prints a table: for each terminal, whether the script
# compile-and-run, the input/output panel's compile (correct and broken program) and the JAR build work in it.
# It covers every terminal the end-to-end tests know, konsole included (install it first: apt-get install konsole);
# terminals that are not installed are reported as such.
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

result_of() { # terminal case -> passed / FAILED / not installed
    local output
    output=$("$tests" --gtest_filter="Classroom/TerminalsTest.$2/${1//-/_}" 2>&1 || true)
    if grep -q "\[  SKIPPED \]" <<<"$output"; then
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
        printf ' %-20s |' "$(result_of "$terminal" "$case")"
    done
    printf '\n'
done
