#!/usr/bin/env bash
# Runs every benchmark executable of a release build and prints one table.
set -euo pipefail
build_dir=${1:-build/release}
mapfile -t benches < <(find "$build_dir/bench/bin" -maxdepth 1 -type f -executable | sort)
if [ ${#benches[@]} -eq 0 ]; then
  echo "no benchmarks found under $build_dir/bench/bin" >&2
  exit 1
fi
for bench in "${benches[@]}"; do
  echo "== $(basename "$bench")"
  "$bench" --benchmark_counters_tabular=true --benchmark_min_time=0.2
done
# The simulator's load tool is a program of its own, not a Google Benchmark.
if [ -x "$build_dir/bench/tools/simulator_load" ]; then
  echo "== simulator_load"
  "$build_dir/bench/tools/simulator_load"
fi
