#!/bin/sh
# Instructions per frame of the effect section: each run of effect_bench's
# fixed-length benchmarks under callgrind, 600 sub-blocks less 200, divided
# by the frames in between (set-up costs cancel out).
# Usage: bench/effect_callgrind.sh [path to effect_bench]
set -eu
bin=${1:-build/release/bench/effect_bench}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
count() {
	valgrind --tool=callgrind --callgrind-out-file="$tmp/out" \
		"$bin" --benchmark_filter="^effect_cg/$1/iterations:$2\$" >/dev/null 2>&1
	sed -n 's/^summary: *//p' "$tmp/out"
}
for load in 0 1 2; do
	short=$(count "$load" 200)
	long=$(count "$load" 600)
	echo "$load $short $long" | awk '{
		split("at rest,loaded,dry", name, ",");
		printf "effect section %-8s: %.1f instructions per frame\n", name[$1 + 1], ($3 - $2) / (400 * 64) }'
done
