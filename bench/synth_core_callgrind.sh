#!/bin/sh
# Instructions per sample-oscillator frame of the synth core: each run of
# synth_core_bench's fixed-length benchmarks under callgrind, 600 blocks less
# 200 blocks, divided by the frames in between (set-up costs cancel out).
# Usage: bench/synth_core_callgrind.sh [path to synth_core_bench]
set -eu
bin=${1:-build/release/bench/synth_core_bench}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
count() {
	valgrind --tool=callgrind --callgrind-out-file="$tmp/out" \
		"$bin" --benchmark_filter="^synth_core_cg/$1/$2/iterations:$3\$" >/dev/null 2>&1
	sed -n 's/^summary: *//p' "$tmp/out"
}
for args in "1 0" "32 0" "32 1"; do
	set -- $args
	short=$(count "$1" "$2" 200)
	long=$(count "$1" "$2" 600)
	echo "$1 $2 $short $long" | awk '{
		osc_frames = 400 * 64 * $1 * 2;
		printf "voices %2d %s: %.1f instructions per sample-oscillator frame\n",
			$1, ($2 ? "released" : "held    "), ($4 - $3) / osc_frames }'
done
