#!/usr/bin/env bash
# The plug-in beside a peer sample player (FluidSynth with the General MIDI
# sound font, strings, reverb and chorus off), both rendering held notes at
# 44.1 kHz in blocks of 512 after their samples are in:
#  - instructions and level-1 data cache figures per output frame by callgrind,
#    collected inside each host's render call only, a long run less a short one
#    so that set-up and the first blocks (where samples load) cancel out;
#  - speed as a multiple of real time, the two hosts run in turn on one pinned
#    core, best of several rounds;
#  - the plug-in's instantiation time, resident memory after opening and the
#    processor load of an idle instance.
# Installs the peer and its sound font from the package registry when missing,
# builds the plug-in and the render host in the Release tree and the peer's host
# beside it.
# Usage: bench/side_by_side.sh [release build dir]
# Environment: PLX_BENCH_CORE (core to pin, default the last), PLX_BENCH_ROUNDS
# (default 5), PLX_PROGRAM (plug-in program, default the one it opens with),
# PLX_BENCH_PREROLL (seconds of silence in real time before the notes under
# callgrind, for the plug-in's background loading of its samples; default 60),
# PLX_BENCH_BUILD=0 (measure the binaries as they are, without building).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build/release}
rounds=${PLX_BENCH_ROUNDS:-5}
core=${PLX_BENCH_CORE:-$(( $(nproc) - 1 ))}
sf2=/usr/share/sounds/sf2/FluidR3_GM.sf2
peer_program=48

need=()
dpkg -s libfluidsynth-dev >/dev/null 2>&1 || need+=(libfluidsynth-dev)
dpkg -s fluid-soundfont-gm >/dev/null 2>&1 || need+=(fluid-soundfont-gm)
command -v valgrind >/dev/null || need+=(valgrind)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}" >/dev/null
fi

. "$top/scripts/ccache-env.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  cmake -S "$top" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DPLX_BENCH=ON >/dev/null
fi
if [ "${PLX_BENCH_BUILD:-1}" != 0 ]; then
  cmake --build "$build" --target plexivo_vst render_host --parallel "${PLX_BUILD_JOBS:-2}" >/dev/null
fi
host="$build/tools/render_host/render_host"
bundle="$build/Plexivo.vst"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
peer="$work/peer_host"
g++ -std=c++20 -O2 -Wall -Wextra -o "$peer" "$top/bench/side_by_side/peer_host.cpp" $(pkg-config --cflags --libs fluidsynth)

keys8=48,52,55,60,64,67,72,76
keys16=$(seq -s, 44 59)
keys32=$(seq -s, 40 71)
plx_args=()
[ -n "${PLX_PROGRAM:-}" ] && plx_args+=(--program "$PLX_PROGRAM")

# A score that holds KEYS (comma-separated, may be empty) for the whole run,
# the notes starting 1 ms apart (all within the first blocks).
score() {
  local file="$work/score_$1.txt"
  echo "# held notes" >"$file"
  local k i=0
  for k in ${1//,/ }; do
    printf 'note %.3f 3600 %d 100\n' "$(awk -v i=$i 'BEGIN { print i / 1000 }')" "$k" >>"$file"
    i=$((i + 1))
  done
  echo "$file"
}

plx_run() {  # KEYS SECONDS [extra render_host options...]
  local keys=$1 seconds=$2
  shift 2
  "$host" "$bundle" "${plx_args[@]}" --score "$(score "$keys")" --seconds "$seconds" \
    --out "$work/plx.wav" "$@" 2>/dev/null
}
peer_run() {  # KEYS SECONDS
  "$peer" "$sf2" "$peer_program" "$1" "$2" 2>/dev/null
}

# The plug-in loads its samples on a background thread, which callgrind slows
# down as much as the rest: the notes start once it is done.
# Callgrind's totals of the collected events, as "name=value" words.
callgrind_totals() {  # OUT_FILE
  awk '/^events:/ { for (i = 2; i <= NF; ++i) name[i - 1] = $i }
       /^summary:/ { for (i = 2; i <= NF; ++i) printf "%s=%s ", name[i - 1], $i }' "$1"
}
cg_plx() {  # KEYS SECONDS CACHE(yes/no)
  valgrind --tool=callgrind --cache-sim="$3" --collect-atstart=no \
    --toggle-collect='*PluginInstance::process*' --callgrind-out-file="$work/cg.out" \
    "$host" "$bundle" "${plx_args[@]}" --preroll "${PLX_BENCH_PREROLL:-60}" --score "$(score "$1")" --seconds "$2" --out "$work/plx.wav" >/dev/null 2>&1
  callgrind_totals "$work/cg.out"
}
cg_peer() {  # KEYS SECONDS CACHE(yes/no)
  valgrind --tool=callgrind --cache-sim="$3" --collect-atstart=no \
    --toggle-collect=render_blocks --callgrind-out-file="$work/cg.out" \
    "$peer" "$sf2" "$peer_program" "$1" "$2" >/dev/null 2>&1
  callgrind_totals "$work/cg.out"
}
short_s=1
long_s=3
frames=$(( (long_s - short_s) * 44100 ))
# Per output frame: EVENT of the long run less the short run.
per_frame() {  # EVENT SHORT_TOTALS LONG_TOTALS
  awk -v ev="$1" -v a="$2" -v b="$3" -v f="$frames" 'BEGIN {
    n = split(a, x, " "); for (i = 1; i <= n; ++i) { split(x[i], kv, "="); s[kv[1]] = kv[2] }
    n = split(b, x, " "); for (i = 1; i <= n; ++i) { split(x[i], kv, "="); l[kv[1]] = kv[2] }
    split(ev, evs, "+"); d = 0; for (k in evs) d += l[evs[k]] - s[evs[k]]
    printf "%.0f", d / f }'
}
instr() {  # plx|peer KEYS
  per_frame Ir "$(cg_"$1" "$2" $short_s no)" "$(cg_"$1" "$2" $long_s no)"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f×", (b > 0) ? a / b : 0 }'; }

# Best multiple of real time of each host, the two taking turns on one core.
speed() {  # PLX_KEYS PEER_KEYS -> "plx peer"
  local best_plx=0 best_peer=0 r v
  for r in $(seq "$rounds"); do
    v=$(taskset -c "$core" "$host" "$bundle" "${plx_args[@]}" --preroll 1 --score "$(score "$1")" --seconds 10 \
        --out "$work/plx.wav" --bench 2>/dev/null | sed -n 's/^real time: *x//p')
    best_plx=$(awk -v a="$best_plx" -v b="$v" 'BEGIN { print (b > a) ? b : a }')
    v=$(taskset -c "$core" "$peer" "$sf2" "$peer_program" "$2" 10 | sed -n 's/^real time: *x//p')
    best_peer=$(awk -v a="$best_peer" -v b="$v" 'BEGIN { print (b > a) ? b : a }')
  done
  echo "$best_plx $best_peer"
}

row() { printf '| %s | %s | %s | %s |\n' "$@"; }

echo "| case | plug-in | FluidSynth | |"
echo "|---|---|---|---|"
a=$(instr plx ""); b=$(instr peer "")
row "no note, instructions per output frame" "$a" "$b" "$(ratio "$a" "$b")"
a=$(instr plx "$keys8"); b=$(instr peer "$keys8")
row "8 held notes, instructions per frame" "$a" "$b" "$(ratio "$a" "$b")"
a=$(instr plx "$keys32"); b=$(instr peer "$keys32")
peer_voices=$(peer_run "$keys32" 0.1 | sed -n 's/^voices: *//p')
row "32 held notes ($peer_voices peer voices), instructions per frame" "$a" "$b" "$(ratio "$a" "$b")"
read -r a b <<<"$(speed "$keys32" "$keys32")"
row "32 held notes, times faster than real time (one core)" "$a" "$b" "$(ratio "$b" "$a") peer/plug-in"
peer_voices=$(peer_run "$keys16" 0.1 | sed -n 's/^voices: *//p')
read -r a b <<<"$(speed "$keys32" "$keys16")"
row "32 voices each (peer: 16 notes, $peer_voices voices), times faster than real time" "$a" "$b" "$(ratio "$b" "$a") peer/plug-in"
read -r a b <<<"$(speed "" "")"
row "silent, times faster than real time" "$a" "$b" "$(ratio "$b" "$a") peer/plug-in"
s_plx=$(cg_plx "$keys32" $short_s yes); l_plx=$(cg_plx "$keys32" $long_s yes)
s_peer=$(cg_peer "$keys16" $short_s yes); l_peer=$(cg_peer "$keys16" $long_s yes)
row "level-1 data cache misses / data writes per frame, 32 voices" \
  "$(per_frame D1mr+D1mw "$s_plx" "$l_plx") / $(per_frame Dw "$s_plx" "$l_plx")" \
  "$(per_frame D1mr+D1mw "$s_peer" "$l_peer") / $(per_frame Dw "$s_peer" "$l_peer")" ""
open_report=$(taskset -c "$core" "$host" "$bundle" --score "$(score "")" --seconds 0 --out "$work/plx.wav" --bench --idle 4 2>/dev/null)
peer_open=$(taskset -c "$core" "$peer" "$sf2" "$peer_program" "" 0 | sed -n 's/^instantiate: *//p')
row "instantiate (dlopen, entry point, open)" "$(sed -n 's/^instantiate: *//p' <<<"$open_report")" "$peer_open (synth creation)" ""
row "resident memory after open, no editor" "$(sed -n 's/^resident: *//p' <<<"$open_report")" "" ""
row "background timer, idle instance" "$(sed -n 's/^idle load: *\([0-9.]* %\).*/\1 of a core/p' <<<"$open_report")" "" ""
