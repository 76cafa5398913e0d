#!/usr/bin/env bash
# Times `vexal-cli energy Fe -` on 10 million energies (1 to 20 keV, one to a
# line) from standard input, as CSV and as JSON, and prints each run's wall
# time, energies per second and peak resident memory (from /usr/bin/time).
# Target: at most 100 MB and at least 2 million energies a second.
#
# Usage: scripts/energy_stream_bench.sh [COUNT] [VEXAL_CLI]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-10000000}
cli=${2:-build/bin/vexal-cli}
[ -x "$cli" ] || { echo "no $cli: build first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (Debian package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v n="$count" 'BEGIN { for (i = 0; i < n; i++) printf "%.2f\n", 1 + (i % 1900) / 100 }' >"$work/energies"

# A copy of the shipped program folder: the first start writes into it.
cp -r data "$work/folder"

printf '%-6s %10s %10s %10s %14s %14s %10s\n' format energies "wall (s)" "CPU (s)" "energies/s" "per CPU s" "peak (MB)"
for format in csv json; do
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" \
    "$cli" --program-folder "$work/folder" energy Fe - --format "$format" <"$work/energies" >/dev/null 2>"$work/err" ||
    { cat "$work/err" >&2; exit 1; }
  read -r seconds user system kib <"$work/time"
  awk -v f="$format" -v n="$count" -v s="$seconds" -v u="$user" -v y="$system" -v k="$kib" \
    'BEGIN { c = u + y; printf "%-6s %10d %10.2f %10.2f %14.0f %14.0f %10.1f\n", f, n, s, c, (s > 0 ? n / s : 0), (c > 0 ? n / c : 0), k / 1024 }'
done
