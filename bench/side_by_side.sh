#!/usr/bin/env bash
# The plug-in beside a peer sample player (FluidSynth with the General MIDI
# sound font, strings, reverb and chorus off), both rendering held notes at
# 44.1 kHz after their samples are in, and beside a floor: one sample voice
# written by hand for AVX2 (interpolation, envelope, mix; side_by_side/
# voice_floor.cpp):
#  - instructions and cache figures per output frame by callgrind, collected
#    inside each synthesizer's own render call only (the plug-in's
#    processReplacing, the peer's fluid_synth_write_float, the floor's voice),
#    a long run less a short one so that set-up and the first blocks (where
#    samples load) cancel out; the runs are exact, so they share the other
#    cores;
#  - speed by the clock: paired rounds on one pinned core, the two hosts in
#    turn (the order swapped every round), the ratio plug-in speed / peer speed
#    taken round by round; its median and its spread (min-max). Both hosts time
#    each block's call by the monotonic clock and count a call over ten times
#    the median (another process's turn on the shared core) at the median, and
#    both write each block to a WAV file between the calls;
#  - from the same rounds, each instruction's time (the time a frame over the
#    instructions a frame, plug-in / peer), and a held note's share of 32
#    (32 notes less silence, a thirtieth-second; the peer's per voice) against
#    the floor voice's time a frame, timed in the same rounds;
#  - the plug-in's instantiation (median and minimum of interleaved runs, and
#    its instructions), resident memory after opening, and the processor load
#    of an editor open and idle in both editions (under Xvfb).
# Every preroll is a whole number of 512-frame blocks, so that the blocks
# timed start on the plug-in's 64-frame grid, as a host's steady blocks from
# its start do.
# Installs the peer and its sound font from the package registry when missing,
# builds the plug-in and the render host in the Release tree and the peer's host
# beside it.
# Usage: bench/side_by_side.sh [release build dir]
# Environment: PLX_BENCH_CORE (core to pin, default the last), PLX_BENCH_ROUNDS
# (paired rounds, default 9), PLX_PROGRAM (plug-in program, default the one it
# opens with), PLX_PAD_PROGRAM (the plug-in's program for the high keys,
# default 0, the factory pad), PLX_BENCH_PREROLL (seconds of silence in real
# time before the notes under callgrind, for the plug-in's background loading
# of its samples; default 20), PLX_BENCH_BUILD=0 (measure the binaries as they
# are, without building), PLX_BENCH_HOST (the render host to use, default the
# build's), PLX_BENCH_JOBS (callgrind runs at once, default 4),
# PLX_BENCH_CG_CORES (cores they may use, default all but the pinned one),
# PLX_BENCH_IDLE_ROUNDS (rounds of the idle editor, default 5),
# PLX_BENCH_IDLE_S (its measured wait, default 10), PLX_BENCH_IDLE_ONLY=1 (the
# idle editor's rows alone), PLX_BENCH_NO_IDLE=1 (no idle editor rows).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build/release}
rounds=${PLX_BENCH_ROUNDS:-9}
core=${PLX_BENCH_CORE:-$(( $(nproc) - 1 ))}
jobs=${PLX_BENCH_JOBS:-4}
cg_cores=${PLX_BENCH_CG_CORES:-0-$(( core > 0 ? core - 1 : 0 ))}
# Seconds as the render host takes them, rounded to whole 512-frame blocks.
aligned_s() {  # SECONDS
  awk -v s="$1" 'BEGIN { n = int(s * 44100 / 512 + 0.5) * 512; printf "%.6f", n / 44100 }'
}
preroll=$(aligned_s "${PLX_BENCH_PREROLL:-20}")
speed_preroll=$(aligned_s 1)
sf2=/usr/share/sounds/sf2/FluidR3_GM.sf2
peer_program=48

need=()
dpkg -s libfluidsynth-dev >/dev/null 2>&1 || need+=(libfluidsynth-dev)
dpkg -s fluid-soundfont-gm >/dev/null 2>&1 || need+=(fluid-soundfont-gm)
command -v valgrind >/dev/null || need+=(valgrind)
command -v xvfb-run >/dev/null || need+=(xvfb xauth)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}" >/dev/null
fi

. "$top/scripts/ccache-env.sh"
if [ "${PLX_BENCH_BUILD:-1}" != 0 ]; then
  if [ ! -f "$build/CMakeCache.txt" ]; then
    generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    cmake -S "$top" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DPLX_BENCH=ON >/dev/null
  fi
  cmake --build "$build" --target plexivo_vst plexivo_compact_vst render_host --parallel "${PLX_BUILD_JOBS:-2}" >/dev/null
fi
host=${PLX_BENCH_HOST:-$build/tools/render_host/render_host}
bundle="$build/Plexivo.vst"
bundle2="$build/Plexivo Compact.vst"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_STATE_HOME="$work/home/.local/state" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME"
peer="$work/peer_host"
g++ -std=c++20 -O2 -Wall -Wextra -o "$peer" "$top/bench/side_by_side/peer_host.cpp" $(pkg-config --cflags --libs fluidsynth sndfile)
floor="$work/voice_floor"
g++ -std=c++20 -O2 -Wall -Wextra -o "$floor" "$top/bench/side_by_side/voice_floor.cpp"

keys1=60
keys8=$(seq -s, 40 4 68)
keys32=$(seq -s, 40 71)
# 32 keys spread over 48 to 87.
keys_hi=$(awk 'BEGIN { for (i = 0; i < 32; ++i) printf "%s%d", (i ? "," : ""), int(48 + i * 39 / 31 + 0.5) }')
plx_args=()
[ -n "${PLX_PROGRAM:-}" ] && plx_args+=(--program "$PLX_PROGRAM")
pad_args=(--program "${PLX_PAD_PROGRAM:-0}")

# A score that holds KEYS (comma-separated, may be empty) for the whole run,
# the notes starting 1 ms apart (all within the first blocks).
score() {
  local file="$work/score_${1:-none}.txt"
  if [ ! -f "$file" ]; then
    echo "# held notes" >"$file"
    local k i=0
    for k in ${1//,/ }; do
      printf 'note %.3f 3600 %d 100\n' "$(awk -v i=$i 'BEGIN { print i / 1000 }')" "$k" >>"$file"
      i=$((i + 1))
    done
  fi
  echo "$file"
}
for k in "" "$keys1" "$keys8" "$keys32" "$keys_hi"; do score "$k" >/dev/null; done

# Callgrind's totals of the collected events, as "name=value" words.
callgrind_totals() {  # OUT_FILE
  awk '/^events:/ { for (i = 2; i <= NF; ++i) name[i - 1] = $i }
       /^summary:/ { for (i = 2; i <= NF; ++i) printf "%s=%s ", name[i - 1], $i }' "$1"
}
# The plug-in loads its samples on a background thread, which callgrind slows
# down as much as the rest: the notes start once it is done.
cg_plx() {  # KEYS SECONDS BLOCK CACHE(yes/no) OUT [PLUG-IN OPTION...]
  local keys=$1 s=$2 blk=$3 cache=$4 out=$5
  shift 5
  [ $# -eq 0 ] && set -- "${plx_args[@]}"
  taskset -c "$cg_cores" valgrind --tool=callgrind --cache-sim="$cache" --collect-atstart=no \
    --toggle-collect='*AudioEffect::process_proc*' --callgrind-out-file="$out.cg" \
    "$host" "$bundle" "$@" --block "$blk" --preroll "$preroll" --score "$(score "$keys")" \
    --seconds "$s" --out "$out.wav" >/dev/null 2>&1
  callgrind_totals "$out.cg" >"$out"
}
cg_pad() {  # KEYS SECONDS BLOCK CACHE(yes/no) OUT
  cg_plx "$@" "${pad_args[@]}"
}
cg_peer() {  # KEYS SECONDS BLOCK CACHE(yes/no) OUT
  taskset -c "$cg_cores" valgrind --tool=callgrind --cache-sim="$4" --collect-atstart=no \
    --toggle-collect=fluid_synth_write_float --callgrind-out-file="$5.cg" \
    "$peer" "$sf2" "$peer_program" "$1" "$2" "$3" >/dev/null 2>&1
  callgrind_totals "$5.cg" >"$5"
}
cg_floor() {  # KEYS SECONDS BLOCK CACHE(yes/no) OUT
  taskset -c "$cg_cores" valgrind --tool=callgrind --cache-sim="$4" --collect-atstart=no \
    --toggle-collect='render_voice*' --callgrind-out-file="$5.cg" "$floor" "$2" "$3" >/dev/null 2>&1
  callgrind_totals "$5.cg" >"$5"
}
short_s=1
long_s=3
frames=$(( (long_s - short_s) * 44100 ))
# Per output frame: EVENT (or EV1+EV2) of the long run less the short run.
per_frame() {  # EVENT NAME
  awk -v dec="${dec:-}" -v ev="$1" -v a="$(cat "$work/cg.$2.s")" -v b="$(cat "$work/cg.$2.l")" -v f="$frames" 'BEGIN {
    n = split(a, x, " "); for (i = 1; i <= n; ++i) { split(x[i], kv, "="); s[kv[1]] = kv[2] }
    n = split(b, x, " "); for (i = 1; i <= n; ++i) { split(x[i], kv, "="); l[kv[1]] = kv[2] }
    split(ev, evs, "+"); d = 0; for (k in evs) d += l[evs[k]] - s[evs[k]]
    printf (dec == "" ? "%.0f" : "%." dec "f"), d / f }'
}
# The same with one decimal.
per_frame1() {  # EVENT NAME
  dec=1 per_frame "$@"
}

idle_only=${PLX_BENCH_IDLE_ONLY:-0}
if [ "$idle_only" != 1 ]; then
# Every callgrind run at once, JOBS at a time: NAME WHO KEYS BLOCK CACHE.
cg_list=(
  "plx_sil32 plx - 32 no" "plx_sil64 plx - 64 no" "plx_sil512 plx - 512 no" "peer_sil64 peer - 64 no"
  "plx_n1 plx $keys1 64 no" "peer_n1 peer $keys1 64 no"
  "plx_n8 plx $keys8 64 no" "peer_n8 peer $keys8 64 no"
  "plx_n32 plx $keys32 64 yes" "peer_n32 peer $keys32 64 yes"
  "plx_hi pad $keys_hi 64 no" "peer_hi peer $keys_hi 64 no" "floor floor - 64 no"
  "plx_n32b16 plx $keys32 16 no" "plx_n32b512 plx $keys32 512 yes" "peer_n32b512 peer $keys32 512 yes"
)
for item in "${cg_list[@]}"; do
  read -r name who keys blk cache <<<"$item"
  [ "$keys" = - ] && keys=
  for len in s l; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    s=$short_s; [ $len = l ] && s=$long_s
    cg_"$who" "$keys" "$s" "$blk" "$cache" "$work/cg.$name.$len" &
  done
done

# Multiples of real time of each host, the two taking turns on one core, and
# the floor voice after them.
plx_speed() {  # KEYS BLOCK [PLUG-IN OPTION...]
  local keys=$1 blk=$2
  shift 2
  [ $# -eq 0 ] && set -- "${plx_args[@]}"
  taskset -c "$core" "$host" "$bundle" "$@" --block "$blk" --preroll "$speed_preroll" --score "$(score "$keys")" \
    --seconds 20 --out "$work/speed.wav" --bench 2>/dev/null | sed -n 's/^real time, outlying calls at the median: *x//p'
}
peer_speed() {  # KEYS BLOCK
  taskset -c "$core" "$peer" "$sf2" "$peer_program" "$1" 20 "$2" "$work/peer_speed.wav" 2>/dev/null \
    | sed -n 's/^real time, outlying calls at the median: *x//p'
}
floor_speed() {
  taskset -c "$core" "$floor" 20 64 2>/dev/null | sed -n 's/^real time, outlying calls at the median: *x//p'
}
# Each round's plug-in, peer and floor speeds into NAME's file; prints the
# ratio's median and spread: "median (min-max), xPLX vs xPEER" (the medians).
paired() {  # NAME KEYS BLOCK [PLUG-IN OPTION...]
  local name=$1 keys=$2 blk=$3 r a b c
  shift 3
  : >"$work/rounds.$name"
  for r in $(seq "$rounds"); do
    if [ $((r % 2)) = 1 ]; then a=$(plx_speed "$keys" "$blk" "$@"); b=$(peer_speed "$keys" "$blk")
    else b=$(peer_speed "$keys" "$blk"); a=$(plx_speed "$keys" "$blk" "$@"); fi
    c=$(floor_speed)
    echo "$a $b $c" >>"$work/rounds.$name"
  done
  awk '{ printf "%.4f %s %s\n", $1 / $2, $1, $2 }' "$work/rounds.$name" | sort -g | awk '{ v[NR] = $1; p[NR] = $2; q[NR] = $3 }
    END { m = (NR + 1) / 2; printf "%.2f (%.2f-%.2f), x%.0f vs x%.0f", v[int(m)], v[1], v[NR], p[int(m)], q[int(m)] }'
}
# The median of a column of NAME's rounds (1 plug-in, 2 peer, 3 floor), as
# nanoseconds a frame.
ns_frame() {  # NAME COLUMN
  cut -d' ' -f"$2" "$work/rounds.$1" | sort -g | awk '{ v[NR] = $1 } END {
    x = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.4f", (x > 0) ? 1e9 / (x * 44100) : 0 }'
}
clock32=$(paired n32 "$keys32" 64)
clock_hi=$(paired hi "$keys_hi" 64 "${pad_args[@]}")
clock8=$(paired n8 "$keys8" 64)
clock1=$(paired n1 "$keys1" 64)
clock0=$(paired sil "" 64)

# Instantiation: interleaved with nothing else, pinned, RUNS runs.
echo "# nothing" >"$work/none.txt"
for r in $(seq "${PLX_BENCH_OPEN_RUNS:-15}"); do
  taskset -c "$core" "$host" "$bundle" --score "$work/none.txt" --seconds 0 --out "$work/open.wav" --bench \
    2>/dev/null | awk '/^instantiate:/ { t = $2 } /^faults:/ { f = $2 } /^resident:/ { m = $2 }
      /^host resident:/ { h = $3 } END { print t, f, m, m - h }' >>"$work/open_runs"
done
med() {  # COLUMN -> "median / min"
  cut -d' ' -f"$1" "$work/open_runs" | sort -g | awk '{ v[NR] = $1 } END {
    printf "%s / %s", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1] }'
}
taskset -c "$cg_cores" valgrind --tool=callgrind --callgrind-out-file="$work/cg.open" \
  --toggle-collect='render_host::PluginInstance::load*' --toggle-collect='render_host::PluginInstance::start*' \
  "$host" "$bundle" --info >/dev/null 2>&1
open_ir=$(callgrind_totals "$work/cg.open" | sed -n 's/^Ir=\([0-9]*\).*/\1/p')
fi

# An editor open and idle, in rounds that take the two editions and the host's
# floor (an empty plug-in whose editor draws nothing) in turn, the order
# turned every round; each run opens the editor, lets it settle, then measures
# one wait of IDLE_S seconds as the render host reports it: the whole process
# by its processor clock, and each thread by the kernel's scheduler figures
# (the host's thread with its idle calls, the host's audio thread with its
# time a silent period, the plug-in's own threads with their wake-ups).
# Medians of the rounds. The host makes an idle call every 1/25 s, as Ardour
# does; each bundle runs once with the editor's idle calls alone and once with
# the host's audio thread beside them, woken every 1024 frames as Ardour's
# engine is. Instructions per idle call: callgrind inside the idle calls of a
# second wait alone, divided by their count.
no_idle=${PLX_BENCH_NO_IDLE:-0}
idle_s=${PLX_BENCH_IDLE_S:-10}
idle_rounds=${PLX_BENCH_IDLE_ROUNDS:-5}
empty="$work/empty_plugin.so"
g++ -std=c++20 -O2 -Wall -Wextra -shared -fPIC -I"$top/src/lib" -o "$empty" "$top/bench/side_by_side/empty_plugin.cpp"
printf 'wait 2000\nwait %d\n' "$((idle_s * 1000))" >"$work/idle_script.txt"
# One run's figures of its last wait: process host audio plug-in idle_us period_us plug-in_runs/s.
idle_once() {  # BUNDLE [HOST OPTION...]
  local b=$1
  shift
  xvfb-run -a -s "-screen 0 1280x1024x24" taskset -c "$core" "$host" "$b" --editor "$work/idle_script.txt" --bench "$@" \
    2>/dev/null | awk '
      /^wait thread:/ { role = $3; v = $(NF - 6); r = $(NF - 1)
        if (role == "host") h = v; else if (role == "audio") a = v; else { p += v; pr += r } }
      /^wait audio:/ { pu = $(NF - 3) }
      /^editor wait:/ { split($0, x, " idle calls of "); split(x[2], y, " "); iu = y[1]
        n = split($0, z, "the process "); split(z[n], w, " "); proc = w[1]
        last = sprintf("%s %s %s %s %s %s %s", proc, h, a, p + 0, iu, pu, pr + 0); h = a = p = pr = pu = 0 }
      END { print last }'
}
names=(plx cpt empty plx_na cpt_na empty_na)
bundles=("$bundle" "$bundle2" "$empty" "$bundle" "$bundle2" "$empty")
[ "$no_idle" = 1 ] && idle_rounds=0
for r in $(seq "$idle_rounds"); do
  for i in 0 1 2 3 4 5; do
    k=$(( (i + r) % 6 ))
    if [ "$k" -lt 3 ]; then
      idle_once "${bundles[$k]}" >>"$work/idle_${names[$k]}"
    else
      idle_once "${bundles[$k]}" --editor-no-audio >>"$work/idle_${names[$k]}"
    fi
  done
done
# The median of each column of a name's rounds, formatted.
idle_figs() {  # NAME
  local c
  for c in 1 2 3 4 5 6 7; do
    cut -d' ' -f"$c" "$work/idle_$1" | sort -g | awk '{ v[NR] = $1 } END {
      printf "%s ", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
  done
}
idle_text() {  # NAME [FLOOR NAME]
  local over=""
  [ -n "${2:-}" ] && over=$(awk -v a="$(idle_figs "$1" | cut -d' ' -f1)" -v b="$(idle_figs "$2" | cut -d' ' -f1)" \
    'BEGIN { printf " (%.3f %% over the floor)", a - b }')
  # The runs without audio (names ending in _na) have no audio thread to show.
  idle_figs "$1" | awk -v over="$over" -v audio="${1%_na}" -v name="$1" '{
    a = (audio == name) ? sprintf(", audio %.3f %% (%.0f us a period)", $3, $6) : ""
    printf "%.3f %%%s: host %.3f %% (idle calls of %.0f us)%s, own threads %.3f %% (%.1f wake-ups/s)",
      $1, over, $2, $5, a, $4, $7 }'
}
idle_ir() {  # BUNDLE OUT
  printf 'wait 2000\nwait 4000\n' >"$work/idle_cg.txt"
  rm -f "$2".cg*
  xvfb-run -a -s "-screen 0 1280x1024x24" taskset -c "$cg_cores" valgrind --tool=callgrind \
    --callgrind-out-file="$2.cg" --collect-atstart=no --toggle-collect='render_host::EditorSession::measured_idle()' \
    --dump-before='render_host::EditorSession::wait(int)' \
    "$host" "$1" --preroll "$preroll" --editor "$work/idle_cg.txt" --bench 2>/dev/null \
    | sed -n 's/^editor wait: [0-9.]* s, \([0-9]*\) idle calls.*/\1/p' | tail -1 >"$2.n"
  # The part written at the end holds the second wait alone (the first takes
  # what opening left to draw).
  awk -v n="$(cat "$2.n")" -v ir="$(sed -n 's/^summary: *//p' "$2.cg")" 'BEGIN { printf "%.1f k", (n > 0) ? ir / n / 1000 : 0 }' >"$2"
}
[ "$no_idle" = 1 ] || { idle_ir "$bundle" "$work/ir_plx"; idle_ir "$bundle2" "$work/ir_cpt"; }
wait

row() { printf '| %s | %s | %s | %s |\n' "$@"; }
if [ "$idle_only" != 1 ]; then
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }'; }
n32=$(per_frame Ir plx_n32); p32=$(per_frame Ir peer_n32)
n_hi=$(per_frame Ir plx_hi); p_hi=$(per_frame Ir peer_hi)
n8=$(per_frame Ir plx_n8); p8=$(per_frame Ir peer_n8)
n1=$(per_frame1 Ir plx_n1); p1=$(per_frame1 Ir peer_n1)
n0=$(per_frame1 Ir plx_sil64); p0=$(per_frame1 Ir peer_sil64)
n32b16=$(per_frame Ir plx_n32b16)
peer_voices=$("$peer" "$sf2" "$peer_program" "$keys32" 0.1 | sed -n 's/^voices: *//p')
peer_voices_hi=$("$peer" "$sf2" "$peer_program" "$keys_hi" 0.1 | sed -n 's/^voices: *//p')
# Nanoseconds an instruction of a case: "plug-in / peer (ratio)".
ns_ir() {  # NAME PLX_IR PEER_IR
  awk -v a="$(ns_frame "$1" 1)" -v b="$(ns_frame "$1" 2)" -v x="$2" -v y="$3" 'BEGIN {
    pa = (x > 0) ? a / x : 0; pb = (y > 0) ? b / y : 0
    printf "%.4f / %.4f ns (%.2f)", pa, pb, (pb > 0) ? pa / pb : 0 }'
}
# A held note's share of 32 held notes (less silence) and the peer's per
# voice, ns a frame and times the floor voice's.
note_share() {
  awk -v a32="$(ns_frame n32 1)" -v a0="$(ns_frame sil 1)" -v b32="$(ns_frame n32 2)" -v b0="$(ns_frame sil 2)" \
    -v f="$(ns_frame n32 3)" -v pv="$peer_voices" 'BEGIN {
    a = (a32 - a0) / 32; b = (pv > 0) ? (b32 - b0) / pv : 0
    printf "plug-in %.2f ns (%.1fx the floor); peer %.2f ns a voice (%.1fx); floor %.2f ns", a, (f > 0) ? a / f : 0, b, (f > 0) ? b / f : 0, f }'
}

echo "| case | plug-in | peer | plug-in / peer |"
echo "|---|---|---|---|"
row "32 held notes (peer: $peer_voices voices), keys 40-71, block 64, speed by the clock: ratio median (spread), multiples of real time" \
  "" "" "$clock32"
row "32 held notes, keys 40-71, block 64, instructions per frame" "$n32" "$p32" "$(ratio "$n32" "$p32")"
row "32 held notes spread over keys 48-87, the plug-in's program ${PLX_PAD_PROGRAM:-0} (peer: $peer_voices_hi voices), block 64, speed by the clock" \
  "" "" "$clock_hi"
row "32 held notes over keys 48-87, block 64, instructions per frame" "$n_hi" "$p_hi" "$(ratio "$n_hi" "$p_hi")"
row "8 held notes (keys 40-68 by fours), block 64, speed by the clock" "" "" "$clock8"
row "8 held notes, block 64, instructions per frame" "$n8" "$p8" "$(ratio "$n8" "$p8")"
row "1 note, block 64, speed by the clock" "" "" "$clock1"
row "1 note, block 64, instructions per frame" "$n1" "$p1" "$(ratio "$n1" "$p1")"
row "silence, block 64, speed by the clock" "" "" "$clock0"
row "silence, instructions per frame at blocks 32 / 64 / 512" \
  "$(per_frame1 Ir plx_sil32) / $n0 / $(per_frame1 Ir plx_sil512)" "$p0 (block 64)" "$(ratio "$n0" "$p0") (block 64)"
row "time an instruction takes, plug-in / peer: 32 notes; 8 notes; 1 note; silence" \
  "" "" "$(ns_ir n32 "$n32" "$p32"); $(ns_ir n8 "$n8" "$p8"); $(ns_ir n1 "$n1" "$p1"); $(ns_ir sil "$n0" "$p0")"
row "a held note's share of 32 (less silence), ns a frame, against the floor voice ($(per_frame1 Ir floor) instructions a frame)" \
  "" "" "$(note_share)"
row "32 held notes, block 64, L1 data misses / data writes / L1 instruction misses per frame" \
  "$(per_frame D1mr+D1mw plx_n32) / $(per_frame Dw plx_n32) / $(per_frame I1mr plx_n32)" \
  "$(per_frame D1mr+D1mw peer_n32) / $(per_frame Dw peer_n32) / $(per_frame I1mr peer_n32)" ""
row "32 held notes, block 512, L1 data misses / data writes per frame" \
  "$(per_frame D1mr+D1mw plx_n32b512) / $(per_frame Dw plx_n32b512)" \
  "$(per_frame D1mr+D1mw peer_n32b512) / $(per_frame Dw peer_n32b512)" ""
row "32 held notes, block 16, instructions per frame (x the block-64 cost)" \
  "$n32b16 ($(ratio "$n32b16" "$n32")x)" "" ""
row "instantiate (dlopen, entry point, open), ms median / min; instructions; minor faults median" \
  "$(med 1); $open_ir; $(med 2 | cut -d' ' -f1)" "" ""
row "resident after open, no editor, MB (median / min): total; over the host" "$(med 3); $(med 4)" "" ""
else
echo "| case | plug-in | peer | plug-in / peer |"
echo "|---|---|---|---|"
fi
if [ "$no_idle" != 1 ]; then
row "editor open and idle ${idle_s} s, its idle calls alone, share of a core, median of $idle_rounds rounds: the process; its host and plug-in threads" \
  "Plexivo $(idle_text plx_na empty_na); Compact $(idle_text cpt_na empty_na)" "host floor (empty plug-in) $(idle_text empty_na)" ""
row "editor open and idle ${idle_s} s with silent audio beside it, share of a core, median of $idle_rounds rounds: the process; its host, audio and plug-in threads" \
  "Plexivo $(idle_text plx empty); Compact $(idle_text cpt empty)" "host floor (empty plug-in) $(idle_text empty)" ""
row "editor open and idle: instructions per idle call" "Plexivo $(cat "$work/ir_plx"); Compact $(cat "$work/ir_cpt")" "" ""
fi
