#!/bin/sh
# Instructions per Varnix key: each fixed-count benchmark of varnix_keys_bench
# under callgrind, 300 keys less 100, divided by 200 (set-up costs cancel out).
# Usage: bench/varnix_keys_callgrind.sh [path to varnix_keys_bench]
set -eu
bin=${1:-build/release/bench/varnix_keys_bench}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
count() {
	valgrind --tool=callgrind --callgrind-out-file="$tmp/out" \
		"$bin" --benchmark_filter="^$1/iterations:$2\$" >/dev/null 2>&1
	sed -n 's/^summary: *//p' "$tmp/out"
}
for name in mutate_key_cg part_mutation_key_cg/4 preset_bf_key_cg; do
	short=$(count "$name" 100)
	long=$(count "$name" 300)
	echo "$name $short $long" | awk '{ printf "%-22s: %.0f instructions per key\n", $1, ($3 - $2) / 200 }'
done
