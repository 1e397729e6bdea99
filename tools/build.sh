#!/usr/bin/env bash
# Configures and builds Tolvik-mini into build/; the runnable program folder is build/stage.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
