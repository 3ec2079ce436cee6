#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (build/fuzz), writes
# their seeds with the project's own writers and runs each target for SECONDS
# (default 60). Findings go to build/fuzz/findings/<target>/.
# JOBS targets run side by side (default 2: the machine is shared).
# With --check in place of SECONDS it builds every target and runs each once
# over its seeds, without fuzzing: scripts/test.sh runs that, so a target
# that stops compiling fails the tests.
# A target's inputs grow to its longest seed and an eighth more, at least
# 64 KiB: a reader of whole files must see its biggest file whole.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
check=0
seconds=60
case "${1:-}" in
  --check) check=1 ;;
  "") ;;
  *)
    if ! [[ "$1" =~ ^[1-9][0-9]*$ ]]; then
      echo "usage: $0 [SECONDS | --check]" >&2
      exit 2
    fi
    seconds=$1 ;;
esac
jobs=${JOBS:-2}
PLX_FUZZ=1 "$top/scripts/setup.sh"
. "$top/scripts/ccache-env.sh"

build="$top/build/fuzz"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
# Line tables are all the sanitizers' reports need, as in the test build.
CC=clang CXX=clang++ cmake -S "$top" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
  -DPLX_FUZZ=ON -DPLX_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target plx_fuzz_all

seeds="$build/seeds"
rm -rf "$seeds"
"$build/tests/fuzz/plx_fuzz_seeds" "$seeds" >/dev/null

# The longest seed of a target and an eighth more, at least 64 KiB.
max_len_of() {
  local longest
  longest=$(find "$seeds/$1" -type f -printf '%s\n' | sort -n | tail -n 1)
  longest=${longest:-0}
  local len=$((longest + longest / 8))
  echo $((len > 65536 ? len : 65536))
}

run_one() {
  local name=$1
  local corpus="$build/corpus/$name" findings="$build/findings/$name" log="$build/logs/$name.log"
  local max_len
  max_len=$(max_len_of "$name")
  mkdir -p "$corpus" "$findings"
  local how=() status=0
  if [ "$check" -eq 1 ]; then
    # Each seed once: the target starts and takes what its writers make.
    how=("$seeds/$name"/*)
  else
    how=("$corpus" "$seeds/$name" -max_total_time="$seconds")
  fi
  "$build/tests/fuzz/fuzz_$name" "${how[@]}" -max_len="$max_len" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "fuzz: $name FOUND a fault: see $log and $findings/"
    return 1
  fi
  if [ "$check" -eq 1 ]; then
    echo "fuzz: $name takes its $(find "$seeds/$name" -type f | wc -l) seeds"
  else
    echo "fuzz: $name clean after ${seconds}s ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs, inputs up to $max_len bytes)"
  fi
}

mkdir -p "$build/logs"
status=0
running=0
for exe in "$build"/tests/fuzz/fuzz_*; do
  run_one "${exe##*/fuzz_}" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit "$status"
