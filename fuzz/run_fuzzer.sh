#!/usr/bin/env bash
# Runs one fuzz target for a bounded time on a fresh writable copy of its seed
# corpus: fuzz/run_fuzzer.sh FUZZER SEED_DIR WORK_DIR SECONDS [CORPUS_DIR]
# A crash, hang, leak or undefined behaviour fails the run and leaves the
# input in WORK_DIR. With CORPUS_DIR, the corpus is kept there across runs and
# the seeds are read beside it.
set -euo pipefail
fuzzer=$1 seeds=$2 work=$3 seconds=$4 corpus=${5:-}

rm -rf "$work"
mkdir -p "$work/tmp"
if [ -z "$corpus" ]; then
  corpus=$work/corpus
  mkdir -p "$corpus"
  cp -R "$seeds/." "$corpus/"
  dirs=("$corpus")
else
  mkdir -p "$corpus"
  dirs=("$corpus" "$seeds")
fi

# The scratch program folder of the harness lives under TMPDIR: in the work
# folder, so that even a crashed run leaves nothing elsewhere.
cd "$work"
TMPDIR=$work/tmp UBSAN_OPTIONS=print_stacktrace=1 \
  "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$work/" "${dirs[@]}"
