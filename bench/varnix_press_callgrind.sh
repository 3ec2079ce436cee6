#!/bin/sh
# Instructions of a zone-key press block against a plain block, on the built
# plug-in: each press_cg case of varnix_press_bench under callgrind, every
# plain, press, next and key-up block counted on its own. Prints per case the
# median plain block, then for the press block, the block after it and the
# key-up block the one that passes the plain block before the same press by
# the most, with that excess.
# Usage: bench/varnix_press_callgrind.sh [path to varnix_press_bench] [case regex]
#   e.g. bench/varnix_press_callgrind.sh build/rel/bench/varnix_press_bench '0/(16|32)/32'
set -eu
bin=${1:-build/release/bench/varnix_press_bench}
filter=${2:-.}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$bin" --benchmark_list_tests | grep '^press_cg/' | sed 's|/iterations:1$||' | grep -E -- "$filter" | while read -r name; do
	rm -f "$tmp"/out*
	valgrind --tool=callgrind --callgrind-out-file="$tmp/out" --collect-atstart=no \
		--toggle-collect='*plain_block*' --toggle-collect='*press_block*' --toggle-collect='*next_block*' --toggle-collect='*release_block*' \
		"$bin" --benchmark_filter="^$name/iterations:1\$" >/dev/null 2>&1
	# Dumps are numbered in the order the blocks ran: each press's plain,
	# press, next and key-up block.
	for f in $(ls "$tmp"/out.* | awk -F. '{ print $NF, $0 }' | sort -n | cut -d' ' -f2); do
		kind=$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")
		count=$(sed -n 's/^summary: *//p' "$f")
		[ -n "$kind" ] && echo "$kind $count"
	done | awk -v name="${name#press_cg/}" '
		$1 == "plain" { plain = $2; n++; v[n] = $2; next }
		{ d = $2 - plain; if (! ($1 in max) || d > max[$1]) { max[$1] = d; abs[$1] = $2 } }
		END {
			for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
			printf "mode/block/notes %-10s plain %8d  press %8d (+%d)  next %8d (+%d)  key-up %8d (+%d)\n",
				name, v[int((n + 1) / 2)], abs["press"], max["press"], abs["next"], max["next"], abs["keyup"], max["keyup"]
		}'
done
