#!/bin/sh
# Instructions per output sample of the sub oscillator (441 Hz, half bright,
# AVX2 passes where the processor has them, the first oscillator's filter and
# level included): osc_sub_bench's 3000-block run less its 1000-block run under
# callgrind, over the 128000 samples in between.
# Usage: bench/osc_sub_callgrind.sh [path to osc_sub_bench]
set -eu
bin=${1:-build/release/bench/osc_sub_bench}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
count() {
	valgrind --tool=callgrind --callgrind-out-file="$tmp/out" \
		"$bin" --benchmark_filter="^osc_sub_cg/441/50/1/iterations:$1\$" >/dev/null 2>&1
	sed -n 's/^summary: *//p' "$tmp/out"
}
short=$(count 1000)
long=$(count 3000)
echo "$short $long" | awk '{ printf "sub oscillator: %.1f instructions per sample\n", ($2 - $1) / (2000 * 64) }'
