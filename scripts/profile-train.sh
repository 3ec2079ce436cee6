#!/usr/bin/env bash
# Plays the plug-ins of an instrumented tree (PLX_PROFILE=generate) the way hosts
# and the benchmarks do, so that its counts describe their usual work: both
# editions opened and playing every factory program, then held notes at the usual
# block sizes and silence.
#   scripts/profile-train.sh INSTRUMENTED_TREE
set -euo pipefail
tree=$1
host="$tree/tools/render_host/render_host"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_STATE_HOME="$work/home/.local/state" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME"

# A score holding KEYS (comma-separated, may be empty), the notes 1 ms apart.
score() {  # NAME KEYS
  local file="$work/$1.txt" k i=0
  echo "# held notes" >"$file"
  for k in ${2//,/ }; do
    printf 'note %d.%03d 3600 %d 100\n' $((i / 1000)) $((i % 1000)) "$k" >>"$file"
    i=$((i + 1))
  done
  echo "$file"
}
render() {  # BUNDLE ARGS...
  if ! "$host" "$1" "${@:2}" --out "$work/out.wav" >"$work/render.log" 2>&1; then
    echo "profile-train: the render host failed on ${1##*/} ${*:2}; its last words:" >&2
    tail -n 20 "$work/render.log" >&2
    exit 1
  fi
}
# The programs the plug-in lists to a host: its factory bank's.
count_programs() {  # BUNDLE
  local n
  n=$("$host" "$1" --info | sed -n 's/^programs: *\([0-9][0-9]*\)$/\1/p')
  if [ -z "$n" ]; then
    echo "profile-train: ${1##*/} names no program count" >&2
    exit 1
  fi
  echo "$n"
}
chord=36,48,55,60,64,67,72,79
for edition in "Plexivo" "Plexivo Compact"; do
  bundle="$tree/$edition.vst"
  render "$bundle" --score "$(score none "")" --seconds 0
  nbr_prog=$(count_programs "$bundle")
  for p in $(seq 0 $((nbr_prog - 1))); do
    render "$bundle" --program "$p" --chord "$chord" --seconds 0.6 --block 64
  done
done
bundle="$tree/Plexivo.vst"
render "$bundle" --block 64 --preroll 1 --score "$(score one 60)" --seconds 10
for block in 16 64 512; do
  render "$bundle" --block "$block" --preroll 1 --score "$(score many "$(seq -s, 40 71)")" --seconds 3
done
render "$bundle" --block 64 --preroll 1 --score "$(score none "")" --seconds 5
