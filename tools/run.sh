#!/usr/bin/env bash
# Installs what is missing, builds Tolvik-mini and starts it; a Java file given as argument is opened.
# Run as root from a clone of the repository: bash tools/run.sh [File.java]. Through sudo from a desktop session
# (sudo bash tools/run.sh) it installs and builds as root and starts the editor as the user who typed the command
# (tools/start-editor.sh says what happens as root itself and without a desktop).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# The file argument is taken relative to where the command was typed, before the build changes folders.
args=()
if (($# > 0)); then
    args=("$(realpath -m -- "$1")")
fi
bash "$here/install-deps.sh"
bash "$here/build.sh"
exec bash "$here/start-editor.sh" "$(cd "$here/.." && pwd)/build/stage/tolvik-mini-exp" "${args[@]}"
