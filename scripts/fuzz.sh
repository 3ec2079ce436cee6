#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (build/fuzz), writes
# their seeds with the project's own writers and runs each target for SECONDS
# (default 60). Findings go to build/fuzz/findings/<target>/.
# JOBS targets run side by side (default 2: the machine is shared).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
jobs=${JOBS:-2}
PLX_FUZZ=1 "$top/scripts/setup.sh"

build="$top/build/fuzz"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
CC=clang CXX=clang++ cmake -S "$top" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_C_FLAGS_DEBUG="-O1 -g" \
  -DPLX_FUZZ=ON -DPLX_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target plx_fuzz_all

seeds="$build/seeds"
rm -rf "$seeds"
"$build/tests/fuzz/plx_fuzz_seeds" "$seeds" >/dev/null

run_one() {
  local name=$1
  local corpus="$build/corpus/$name" findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  if "$build/tests/fuzz/fuzz_$name" "$corpus" "$seeds/$name" -max_total_time="$seconds" \
      -max_len=65536 -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$findings/" \
      -print_final_stats=1 >"$build/logs/$name.log" 2>&1; then
    echo "fuzz: $name clean after ${seconds}s ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$name.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz: $name FOUND a fault: see $build/logs/$name.log and $findings/"
    return 1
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
