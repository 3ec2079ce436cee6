#!/bin/sh
# Instructions per 64-sample tick of the Varnix part: each fixed-length run of
# varnix_part_bench under callgrind, 600 ticks less 200, divided by 400.
# Usage: bench/varnix_part_callgrind.sh [path to varnix_part_bench]
set -eu
bin=${1:-build/release/bench/varnix_part_bench}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
count() {
	valgrind --tool=callgrind --callgrind-out-file="$tmp/out" \
		"$bin" --benchmark_filter="^$1/iterations:$2\$" >/dev/null 2>&1
	sed -n 's/^summary: *//p' "$tmp/out"
}
for case in "led_fade_tick:key lights fading" "part_tick/0:settings unchanged" "part_tick/1:settings applied"; do
	name=${case%%:*}
	what=${case#*:}
	short=$(count "$name" 200)
	long=$(count "$name" 600)
	echo "$short $long" | awk -v what="$what" '{ printf "%-20s: %.1f instructions per tick\n", what, ($2 - $1) / 400 }'
done
