#!/usr/bin/env bash
# Renders the demo through a built plug-in bundle with the render host: three
# layers (chords, bass, tune) on factory programs, added into out/demo.wav.
# Prints its length, peak level and the render speed as a multiple of real time.
#   scripts/demo.sh BUILD_DIR
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build/release}
host="$build/tools/render_host/render_host"
bundle="$build/Plexivo.vst"
scores="$top/tools/demo"
out="$top/out"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds=19
layers=("0 pad.txt" "1 bass.txt" "2 melody.txt")
prev=""
cpu_total=0
peak=0
for i in "${!layers[@]}"; do
  read -r program score <<<"${layers[$i]}"
  dest="$work/layer$i.wav"
  [ "$i" -eq $((${#layers[@]} - 1)) ] && dest="$out/demo.wav"
  args=("$bundle" --program "$program" --preroll 0.5 --score "$scores/$score" --seconds "$seconds" --out "$dest" --bench)
  [ -n "$prev" ] && args+=(--add "$prev")
  # The sample reader reports each file it opens on standard error.
  report=$("$host" "${args[@]}" 2> >(grep -v '^No Error\.$' >&2))
  cpu=$(sed -n 's/^cpu time: *\([0-9.]*\) s.*/\1/p' <<<"$report")
  peak=$(sed -n 's/^rendered:.* peak \([0-9.]*\),.*/\1/p' <<<"$report")
  cpu_total=$(awk -v a="$cpu_total" -v b="$cpu" 'BEGIN { print a + b }')
  prev="$dest"
done
awk -v s="$seconds" -v p="$peak" -v c="$cpu_total" -v f="$out/demo.wav" 'BEGIN {
  db = (p > 0) ? 20 * log(p) / log(10) : -999
  printf "demo: %s, %.1f s, peak %.3f (%.1f dBFS), rendered at x%.1f real time (%d layers)\n", f, s, p, db, (c > 0) ? 3 * s / c : 0, 3 }'
