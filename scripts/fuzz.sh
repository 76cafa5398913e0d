#!/usr/bin/env bash
# Builds the fuzz targets (build-fuzz, clang) and runs each for SECONDS
# (default 300), one after the other. The corpus of each target grows in
# build-fuzz/fuzz/corpus/<target> from run to run, beside its seeds; a crash,
# hang, leak or undefined behaviour stops the script and leaves the input in
# build-fuzz/fuzz/runs/<target>/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]    e.g. scripts/fuzz.sh 600 absorb request
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVEXAL_FUZZ=ON \
  -DVEXAL_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)"

build=$PWD/build-fuzz
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for f in "$build"/bin/*_fuzzer; do
    name=$(basename "$f")
    targets+=("${name%_fuzzer}")
  done
fi

for t in "${targets[@]}"; do
  echo "== $t: $seconds s"
  log=$build/fuzz/runs/$t.log
  mkdir -p "$build/fuzz/runs"
  if ! fuzz/run_fuzzer.sh "$build/bin/${t}_fuzzer" "$build/fuzz/seeds/$t" "$build/fuzz/runs/$t" "$seconds" \
    "$build/fuzz/corpus/$t" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "== $t FAILED: see $log and the input in $build/fuzz/runs/$t/" >&2
    exit 1
  fi
  grep -E 'stat::number_of_executed_units|Done [0-9]+ runs' "$log" | tail -n 2
done
