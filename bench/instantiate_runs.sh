#!/usr/bin/env bash
# Time to instantiate, minor page faults and resident memory after opening,
# through the render host pinned to one core: RUNS runs of each bundle,
# interleaved so that the load of a shared machine falls on both alike;
# median and minimum of each figure per bundle.
# Usage: bench/instantiate_runs.sh [bundle...] (default: the release build's)
# Environment: RUNS (default 20), CORE (default 14), HOST (render host).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${RUNS:-20}
core=${CORE:-14}
host=${HOST:-$top/build/release/tools/render_host/render_host}
[ $# -gt 0 ] || set -- "$top/build/release/Plexivo.vst"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "# nothing" >"$work/score.txt"

for r in $(seq "$runs"); do
  b=0
  for bundle in "$@"; do
    b=$((b + 1))
    # A home of its own per bundle: the log and settings a run leaves meet
    # only the next run of the same bundle, as in a host that reopens it.
    export HOME="$work/home.$b" XDG_CONFIG_HOME="$work/home.$b/.config" XDG_DATA_HOME="$work/home.$b/.local/share"
    mkdir -p "$HOME"
    taskset -c "$core" "$host" "$bundle" --score "$work/score.txt" --seconds 0 --out "$work/out.wav" --bench \
      2>/dev/null | awk '/^instantiate:/ { t = $2 } /^faults:/ { f = $2 } /^resident:/ { m = $2 }
        END { print t, f, m }' >>"$work/runs.$b"
  done
done

stat() { sort -g | awk '{ v[NR] = $1 } END { printf "%s / %s", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1] }'; }
echo "| bundle | instantiate ms (median / min) | minor faults (median / min) | resident MB (median / min) |"
echo "|---|---|---|---|"
b=0
for bundle in "$@"; do
  b=$((b + 1))
  echo "| $bundle | $(cut -d' ' -f1 "$work/runs.$b" | stat) | $(cut -d' ' -f2 "$work/runs.$b" | stat) | $(cut -d' ' -f3 "$work/runs.$b" | stat) |"
done
