#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: once in a
# release build and once under AddressSanitizer + UndefinedBehaviorSanitizer
# (but for the checks of the shipped numbers, which every build gives alike);
# then builds the fuzz targets with clang and runs each for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
# Each phase's end, with the minutes and seconds since the start, for the log.
phase() { printf '== %s at %dm%02ds\n' "$1" $((SECONDS / 60)) $((SECONDS % 60)); }
phase "packages installed"
# The test builds keep line tables alone (-g1: file and line in every stack
# trace, no variables), which cuts their compile time by about a third.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXAL_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build -j "$jobs"
phase "release build"
# The pip install of the Python package (label "pip") builds the core once more:
# run it with ctest --test-dir build -L pip.
ctest --test-dir build --output-on-failure -j "$jobs" -LE pip
phase "release tests"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEXAL_SANITIZE=ON -DVEXAL_WERROR=ON -DVEXAL_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-g1"
cmake --build build-sanitize -j "$jobs"
phase "sanitizer build"
# The checks of the shipped numbers (label "numbers") and the concurrent starts
# of many programs (label "processes") ran in the release build.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE 'numbers|processes'
phase "sanitizer tests"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVEXAL_FUZZ=ON -DVEXAL_WERROR=ON
cmake --build build-fuzz -j "$jobs"
phase "fuzz build"
ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
phase "fuzz runs"
