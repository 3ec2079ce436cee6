#!/bin/sh
# Instructions per sample of one section for eight oscillator output stages
# (one-poles on integers) at the voice block length, in pairs on the
# two-section kernel and in AVX2 lanes: dsp_filter_bench's 3000-block run less
# its 1000-block run under callgrind, over the 2000 blocks in between.
# Usage: bench/one_pole_lanes_callgrind.sh [path to dsp_filter_bench]
set -eu
bin=${1:-build/release/bench/dsp_filter_bench}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
count() {  # MODE ITERATIONS
	valgrind --tool=callgrind --callgrind-out-file="$tmp/out" \
		"$bin" --benchmark_filter="^one_pole_int_lanes_cg/128/$1/iterations:$2\$" >/dev/null 2>&1
	sed -n 's/^summary: *//p' "$tmp/out"
}
for mode in 0 2; do
	name=pairs
	[ "$mode" = 2 ] && name="AVX2 lanes"
	short=$(count $mode 1000)
	long=$(count $mode 3000)
	echo "$short $long" | awk -v name="$name" '{ printf "%s: %.2f instructions per sample of one section\n", name, ($2 - $1) / (2000 * 8 * 128) }'
done
