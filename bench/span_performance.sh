#!/usr/bin/env bash
# The figures of docs/performance.md on spans of energies, from one run:
# each row's MACs of iron at 10^6 sorted energies on one core and on all
# (vexal-bench, beside xraylib's CS_Total per MAC), then the Python module
# beside xraylib_np and xraydb with OMP_NUM_THREADS=1 for every library and
# with each on its default, and `vexal-cli energy -` over 10^6 energies.
# Run from the repository after a build: bench/span_performance.sh [build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp -r data/. "$folder"  # the programs write their user data into the folder they run on

spans='CompoundSpan/[0-5]/1000000$|CompoundSpan/[0-5]/10$|XraylibCsTotal'
echo "== vexal-bench, one thread (OMP_NUM_THREADS=1)"
OMP_NUM_THREADS=1 "$build/bin/vexal-bench" --benchmark_filter="$spans" --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_min_time=0.3 2>&1 | grep -E "vector|threads|_min|_median|CPU"
echo "== vexal-bench, every processor"
"$build/bin/vexal-bench" --benchmark_filter='CompoundSpan/[0-5]/1000000$' --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_min_time=0.3 2>&1 | grep -E "threads|_median"

for threads in 1 default; do
  echo "== bench/python_mac_bench.py, OMP_NUM_THREADS=$threads"
  if [ "$threads" = default ]; then unset OMP_NUM_THREADS; else export OMP_NUM_THREADS=$threads; fi
  PYTHONPATH="$build/python" VEXAL_PROGRAM_FOLDER="$folder" /usr/bin/python3 bench/python_mac_bench.py --repeats 5
done
unset OMP_NUM_THREADS

echo "== vexal-cli energy - over 10^6 energies (CSV), McMaster: seconds and peak memory"
/usr/bin/python3 -c "
import random
random.seed(1)
print('\n'.join('%.4f' % (1 + 19 * random.random()) for _ in range(1000000)))" > "$folder/energies.txt"
for run in 1 2 3; do
  /usr/bin/time -f "  %e s, %M KB" "$build/bin/vexal-cli" --program-folder "$folder" energy Fe - \
    < "$folder/energies.txt" > /dev/null
done
