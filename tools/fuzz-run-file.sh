#!/bin/sh
# Fuzzes the run-file loader with libFuzzer: builds the fuzz target with clang into
# build/fuzz (a build tree of its own, inside the usual build folder), seeds the corpus
# with the run files autoplay saves, and runs for SECONDS (600 unless given).
#   tools/fuzz-run-file.sh [SECONDS] [JOBS]
# Findings (crash-*, timeout-*, oom-*) land in build/fuzz/findings; the corpus it grows
# stays in build/fuzz/corpus for the next run. The fuzz build leaves out the sanitizer's
# function-type check, which clang 14 cannot lay out for some lambdas.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
jobs=${2:-1}
out="$root/build/fuzz"
mkdir -p "$out/corpus" "$out/findings"
if [ ! -f "$out/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-gline-tables-only"
fi
cmake --build "$out" -j5 --target fuzz_run_file
# Seeds: the run files of a few autoplay runs, saved at their save points.
if [ -z "$(ls -A "$out/corpus")" ]; then
  cmake --build "$root/build" -j5 --target autoplay
  AUTOPLAY_KEEP_SAVES="$out/corpus" "$root/build/tools/autoplay" --runs 3 --seed 1 --max-days 12 >/dev/null
fi
cd "$out/findings"
# One job runs in this process, its report on the console and its status the script's
# (CI reads both); more go to worker processes logging into fuzz-<n>.log.
if [ "$jobs" -gt 1 ]; then
  set -- -jobs="$jobs" -workers="$jobs"
else
  set --
fi
exec "$out/fuzz_run_file" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
  -max_len=400000 "$@" "$out/corpus"
