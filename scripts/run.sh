#!/usr/bin/env bash
# Builds the program and runs one MAC request on the program folder shipped in data/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target vexal-cli
if [ $# -eq 0 ]; then set -- mac Fe ka Fe; fi
exec build/bin/vexal-cli "$@"
