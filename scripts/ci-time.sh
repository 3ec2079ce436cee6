#!/usr/bin/env bash
# Times a CI run on CORES cores (default 2): clones the current commit into a new
# temporary folder and runs ./scripts/test.sh there, pinned to the first CORES cores,
# with the compiler cache off. Prints the build, test, unity check and fuzz-target (clang
# build and seed runs) times separately, and the processor time of the whole run, which a busy
# machine inflates less than the clock.
# Only committed work is measured. The unpacked-libnode downloads in .deps/cache are
# copied into the clone when present, so the network stays out of the figures.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cores=${1:-2}
available=$(nproc --all)
if ! [[ "$cores" =~ ^[1-9][0-9]*$ ]] || [ "$cores" -gt "$available" ]; then
  echo "usage: $0 [CORES]   (1 to $available)" >&2
  exit 2
fi

commit=$(git -C "$top" rev-parse HEAD)
work=$(mktemp -d "${TMPDIR:-/tmp}/plx-ci-time.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Open like a CI checkout: one test runs the test program as another user.
chmod 755 "$work"
git clone --quiet --no-hardlinks "$top" "$work/src"
git -C "$work/src" checkout --quiet --detach "$commit"
if [ -d "$top/.deps/cache" ]; then
  mkdir -p "$work/src/.deps"
  cp -r "$top/.deps/cache" "$work/src/.deps/cache"
fi

now() { date +%s.%N; }
secs() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", b - a }'; }
mmss() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

echo "ci-time: commit ${commit:0:12} on cores 0-$((cores - 1)), no compiler cache"
echo "ci-time: load before: $(uptime | sed 's/.*load average: //')"
log="$work/test.log"
start=$(now)
status=0
CCACHE_DISABLE=1 taskset -c "0-$((cores - 1))" "$work/src/scripts/test.sh" >"$log" 2>&1 || status=$?
end=$(now)
load_after=$(uptime | sed 's/.*load average: //')
# Children's user and system time, as "XmY.YYYs XmY.YYYs" (read outside a subshell,
# which would count only its own children).
times >"$work/times"
cpu=$(tail -n 1 "$work/times" | awk '{ n = 0; for (i = 1; i <= 2; i++) { split($i, p, /[ms]/); n += p[1] * 60 + p[2] } printf "%.0f", n }')

total=$(secs "$start" "$end")
ctest_log="$work/src/build/sanitize/ctest.log"
tests=0
if [ -f "$ctest_log" ]; then
  tests=$(sed -n 's/^Total Test time (real) = *\([0-9.]*\) sec.*/\1/p' "$ctest_log" | tail -n 1)
  tests=$(awk -v t="${tests:-0}" 'BEGIN { printf "%.0f", t }')
fi
# The clang build of the fuzz targets and their seed runs, which test.sh times.
fuzz=$(sed -n 's/^fuzz targets: .* in \([0-9]*\)s$/\1/p' "$log" | tail -n 1)
fuzz=${fuzz:-0}
# The unity check, which test.sh times too.
unity=$(sed -n 's/^unity check: .* in \([0-9]*\)s$/\1/p' "$log" | tail -n 1)
unity=${unity:-0}
build=$((total - tests - fuzz - unity))

if [ "$status" -ne 0 ]; then
  tail -n 40 "$log" >&2
  echo "ci-time: ./scripts/test.sh failed (exit $status)" >&2
fi
echo "ci-time: load after:  $load_after"
echo "ci-time: set-up and build $(mmss "$build")  tests $(mmss "$tests")  unity check $(mmss "$unity")  fuzz targets $(mmss "$fuzz")  total $(mmss "$total") on $cores cores"
echo "ci-time: processor time $(mmss "$cpu")"
exit "$status"
