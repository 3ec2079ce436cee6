#!/usr/bin/env bash
# Resident memory of one instance after opening, without the editor, through
# the render host, several runs:
#  - the render host's own figure, taken as the open returns (the samples of
#    the first program may still be loading in the background then);
#  - a second look once they are in, by kind of mapping: the plug-in's shared
#    object, the other shared libraries of the process, the heap and the other
#    anonymous memory (large blocks, thread stacks and arenas).
# The heap by owner: valgrind --tool=massif on the same command.
# Usage: bench/memory_at_open.sh [release build dir]
# Environment: RUNS (default 5).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build/release}
runs=${RUNS:-5}
host="$build/tools/render_host/render_host"
bundle="$build/Plexivo.vst"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "# nothing" >"$work/score.txt"

echo "| run | at open | later: total | plug-in code | other libraries | heap | other anonymous |"
echo "|---|---|---|---|---|---|---|"
for r in $(seq "$runs"); do
  "$host" "$bundle" --score "$work/score.txt" --seconds 0 --out "$work/out.wav" --bench --idle 1 \
    >"$work/report.txt" 2>/dev/null &
  pid=$!
  sleep 1.3
  cp "/proc/$pid/smaps" "$work/smaps.txt"
  wait "$pid"
  awk -v r="$r" -v open="$(sed -n 's/^resident: *//p' "$work/report.txt")" '
    /^[0-9a-f]+-[0-9a-f]+ / { name = $6 }
    /^Rss:/ { t += $2
      if (name ~ /Plexivo/) p += $2
      else if (name == "[heap]") h += $2
      else if (name ~ /\.so/) l += $2
      else a += $2 }
    END { printf "| %d | %s | %.1f MB | %.2f MB | %.2f MB | %.2f MB | %.2f MB |\n",
          r, open, t / 1024, p / 1024, l / 1024, h / 1024, a / 1024 }' "$work/smaps.txt"
done

