#!/usr/bin/env bash
# Sets up what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer
# (warnings are errors) and runs every test, checks that each target's sources share
# one unit (scripts/unity-check.sh), then builds the fuzz targets with clang and runs
# each over its seeds (scripts/fuzz.sh --check).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
# Includes follow the direction of dependence between folders.
"$top/scripts/layout-check.sh"
. "$top/scripts/ccache-env.sh"

build="$top/build/sanitize"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
# Line tables are all the sanitizers' reports need; full debugging information would
# cost an eighth of the compile time.
cmake -S "$top" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DPLX_SANITIZE=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"

log="$build/ctest.log"
status=0
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300 >"$log" 2>&1 || status=$?
# Failures in full, then ctest's own summary.
grep -v -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed ' "$log" | sed -n '/tests passed/,$p;/\*\*\*Failed\|Exception\|Timeout\|Not Run/p' | head -n 400 || true

# The sources of each library and test program share one unit cleanly, however
# the unity batches fall: a clash would otherwise show only when an unrelated file
# shifts them.
unity_log="$build/unity-check.log"
unity_start=$SECONDS
if "$top/scripts/unity-check.sh" >"$unity_log" 2>&1; then
  echo "unity check: every target's sources share one unit, in $((SECONDS - unity_start))s"
else
  status=1
  head -n 80 "$unity_log"
  echo "unity check: sources clash in one unit; see $unity_log"
fi

# The fuzz targets build with clang, which refuses some code g++ takes, and
# each takes its seeds once.
fuzz_log="$build/fuzz-check.log"
fuzz_start=$SECONDS
if "$top/scripts/fuzz.sh" --check >"$fuzz_log" 2>&1; then
  echo "fuzz targets: $(grep -c ' takes its ' "$fuzz_log") built with clang, each took its seeds, in $((SECONDS - fuzz_start))s"
else
  status=1
  grep -E 'error|FAILED|FOUND' "$fuzz_log" | head -n 40 || true
  echo "fuzz targets: the clang build or a seed failed; see $fuzz_log"
fi
exit "$status"
