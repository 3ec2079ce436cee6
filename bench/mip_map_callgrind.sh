#!/bin/sh
# Instructions to build the mip levels of one sample of 44016 frames (AVX2
# passes where the processor has them): mip_map_bench's fixed-count runs under
# callgrind, three builds less one, halved, so that set-up cancels out.
# Usage: bench/mip_map_callgrind.sh [path to mip_map_bench]
set -eu
bin=${1:-build/release/bench/mip_map_bench}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
count() {
	valgrind --tool=callgrind --callgrind-out-file="$tmp/out" \
		"$bin" --benchmark_filter="^mip_map_cg/1/iterations:$1\$" >/dev/null 2>&1
	sed -n 's/^summary: *//p' "$tmp/out"
}
one=$(count 1)
three=$(count 3)
echo "mip levels of 44016 frames: $(( (three - one) / 2 )) instructions per build"
