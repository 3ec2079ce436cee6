#!/bin/sh
# Instructions of a zone-key press block against a plain block, on the built
# plug-in: each press_cg case of varnix_press_bench under callgrind, every
# plain, press, next, held and key-up block counted on its own. Prints per
# case the median plain block and the widest spread of the 4 plain blocks
# before one press (the sound's own movement), then for the press block and
# the 3 blocks after it the one that passes the costliest plain block before
# the same press by the most, with that excess, and for the 4 blocks from the
# key-up on the same against the costliest of the 4 held blocks before it.
# Last, the held block that passes the costliest plain block before its press
# by the most: what the sound costs while a morph the press started runs,
# which at small blocks falls after the blocks from the press on.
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
		--toggle-collect='*plain_block*' --toggle-collect='*press_block*' --toggle-collect='*next_block*' --toggle-collect='*held_block*' --toggle-collect='*release_block*' \
		"$bin" --benchmark_filter="^$name/iterations:1\$" >/dev/null 2>&1
	# Dumps are numbered in the order the blocks ran: each press's plain
	# blocks, press, next, held and key-up blocks.
	for f in $(ls "$tmp"/out.* | awk -F. '{ print $NF, $0 }' | sort -n | cut -d' ' -f2); do
		kind=$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")
		count=$(sed -n 's/^summary: *//p' "$f")
		[ -n "$kind" ] && echo "$kind $count"
	done | awk -v name="${name#press_cg/}" '
		# A press is measured against the costliest of the plain blocks
		# just before it, which shows how far the sound alone moves; a
		# key-up against the costliest held block before it, as a morph
		# moves the sound meanwhile.
		$1 == "plain" || $1 == "held" {
			if ($1 == "held" && last != "held") plain_top = top
			if ($1 == "held" && (! ("held" in max) || $2 - plain_top > max["held"])) { max["held"] = $2 - plain_top; abs["held"] = $2 }
			if (last != $1) { top = 0; low = -1 }
			if ($2 > top) top = $2
			if (low < 0 || $2 < low) low = $2
			if ($1 == "plain") { n++; v[n] = $2 }
			last = $1; next
		}
		{ if (last == "plain" && top - low > spread) spread = top - low
		  last = $1; d = $2 - top; if (! ($1 in max) || d > max[$1]) { max[$1] = d; abs[$1] = $2 } }
		END {
			for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
			printf "mode/block/notes %-10s plain %8d (spread %7d)  press %8d (%+d)  next %8d (%+d)  key-up %8d (%+d)  held %8d (%+d)\n",
				name, v[int((n + 1) / 2)], spread, abs["press"], max["press"], abs["next"], max["next"], abs["keyup"], max["keyup"], abs["held"], max["held"]
		}'
done
