#!/usr/bin/env bash
# Builds the program and opens its window on the program folder shipped in
# data/. Without a display it runs one request of vexal-cli instead; with
# arguments it runs vexal-cli with them (e.g. scripts/run.sh range Fe ka Fe).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target vexal_desktop vexal-cli
if [ $# -gt 0 ]; then exec build/bin/vexal-cli "$@"; fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then exec build/bin/vexal; fi
echo "No display (DISPLAY and WAYLAND_DISPLAY are unset), so no window: running build/bin/vexal-cli mac Fe ka Fe instead."
exec build/bin/vexal-cli mac Fe ka Fe
