#!/usr/bin/env bash
# Runs every libFuzzer target for a bounded time on a scratch copy of its seeds, so the committed
# corpus stays as written. Any finding (crash, broken property, leak, undefined behaviour,
# timeout, memory limit) fails the run and leaves the input under <build>/fuzz-findings/.
#
#   tools/run-fuzzers.sh BUILD_DIR [SECONDS_PER_TARGET] [TARGET...]
#   FUZZ_JOBS=N runs N targets at once (default 1).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: tools/run-fuzzers.sh BUILD_DIR [SECONDS_PER_TARGET] [TARGET...]}
seconds=${2:-30}
shift $(($# >= 2 ? 2 : $#))

# Target, its seed folders under fuzz/corpus, its token list under fuzz/: the list the build uses.
table=()
while read -r line; do
  case "$line" in '#'* | '') continue ;; esac
  table+=("$line")
done <fuzz/targets.txt

wanted=("$@")
is_wanted() {
  [ ${#wanted[@]} -eq 0 ] && return 0
  local name
  for name in "${wanted[@]}"; do [ "$name" = "$1" ] && return 0; done
  return 1
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
findings="$build/fuzz-findings"
logs="$build/fuzz-logs"
mkdir -p "$findings" "$logs"

# One target's run; its line of the table goes to $scratch/<target>.row, and the status file
# says whether it passed.
fuzz_one() {
  local target=$1 seeds=$2 dict=$3
  local binary="$build/fuzz/${target}_fuzzer"
  local row="$scratch/$target.row"
  if [ ! -x "$binary" ]; then
    echo "fuzz: $target was not built" >&2
    printf '%-24s %s\n' "$target" "not built" >"$row"
    echo failed >"$scratch/$target.status"
    return
  fi

  local corpus="$scratch/$target" dir
  mkdir -p "$corpus" "$findings/$target"
  IFS=, read -r -a seed_dirs <<<"$seeds"
  for dir in "${seed_dirs[@]}"; do
    [ -d "fuzz/corpus/$dir" ] && cp -n "fuzz/corpus/$dir"/* "$corpus"/ 2>/dev/null || true
  done
  local seeded
  seeded=$(find "$corpus" -type f | wc -l)

  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024
                 -max_len=8192 -print_final_stats=1 -artifact_prefix="$findings/$target/")
  [ "$dict" != - ] && options+=(-dict="fuzz/$dict")

  local log="$logs/$target.log"
  echo "fuzz: $target for ${seconds}s from $seeded seeds" >&2
  local status=0
  "$binary" "${options[@]}" "$corpus" >"$log" 2>&1 || status=$?

  local done_line runs rate coverage features inputs verdict
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  coverage=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
  features=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")
  inputs=$(sed -n 's/.* corp: \([0-9]*\)\/.*/\1/p' <<<"$done_line")

  if [ "$status" -eq 0 ] && [ -n "$done_line" ]; then
    verdict=ok
    echo passed >"$scratch/$target.status"
  else
    verdict="FAILED (exit $status)"
    echo failed >"$scratch/$target.status"
    # One report at a time, whole, even with several targets running at once.
    {
      echo "fuzz: $target found a problem; its log follows, the input is in $findings/$target/"
      tail -n 60 "$log"
    } | flock "$scratch/report.lock" cat >&2
  fi
  printf '%-24s %10s runs %8s exec/s %6s inputs %6s cov %7s ft  %s\n' \
    "$target" "${runs:-?}" "${rate:-?}" "${inputs:-?}" "${coverage:-?}" "${features:-?}" "$verdict" >"$row"
}

# FUZZ_JOBS targets at once (default 1), each for the whole of its time on a core of its own.
at_once=${FUZZ_JOBS:-1}
order=()
for row in "${table[@]}"; do
  read -r target seeds dict <<<"$row"
  is_wanted "$target" || continue
  order+=("$target")
  while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do wait -n || true; done
  fuzz_one "$target" "$seeds" "$dict" &
done
wait

passed=0
failed=0
for target in "${order[@]}"; do
  cat "$scratch/$target.row"
  if [ "$(cat "$scratch/$target.status" 2>/dev/null)" = passed ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
