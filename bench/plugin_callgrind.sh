#!/bin/sh
# Instructions per sample-oscillator frame of the whole plug-in engine (32 held
# voices, two oscillators each, four bands): plugin_bench's 150-block run less
# its 50-block run under callgrind, divided by the frames in between, so the
# set-up cost cancels out.
# Usage: bench/plugin_callgrind.sh [path to plugin_bench]
set -eu
bin=${1:-build/release/bench/plugin_bench}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
count() {
	valgrind --tool=callgrind --callgrind-out-file="$tmp/out" \
		"$bin" --benchmark_filter="^plugin_cg/$1/iterations:1\$" >/dev/null 2>&1
	sed -n 's/^summary: *//p' "$tmp/out"
}
short=$(count 50)
long=$(count 150)
echo "$short $long" | awk '{
	osc_frames = 100 * 256 * 32 * 2;
	printf "plug-in, 32 voices held: %.1f instructions per sample-oscillator frame\n", ($2 - $1) / osc_frames }'
