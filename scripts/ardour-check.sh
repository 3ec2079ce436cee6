#!/usr/bin/env bash
# Both editions in Ardour 7 from Debian, as a user meets them. For each: a
# session with the plug-in on a MIDI track (dummy audio backend, made with
# ardour7-lua) renders a passage, is saved, opened again and renders again at
# once, with no wait after opening: the program, the saved state and the
# render must stay the same. Then
# Ardour's own window, under a private X server, opens the plug-in's editor;
# a snapshot of it must be the editor's size and not one flat colour, and a
# click on a preset key must change the program the saved session keeps.
#
#   scripts/ardour-check.sh [BUILD_DIR]     (default build/release)
#
# Installs Ardour 7, Xvfb, xdotool and the X tools when missing. Snapshots,
# renders and logs stay in out/ardour-check (PLX_ARDOUR_OUT).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$top/build/release}" && pwd)
out=${PLX_ARDOUR_OUT:-$top/out/ardour-check}
helper=(python3 "$top/scripts/ardour-check.py")

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

need=(ardour xvfb xauth xdotool x11-apps x11-utils python3)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "ardour-check: installing ${missing[*]}"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

work=$(mktemp -d)
xvfb_pid=
ardour_pid=
cleanup() {
  [ -n "$ardour_pid" ] && kill "$ardour_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "ardour-check: $*" >&2
  exit 1
}

rm -rf "$out"
mkdir -p "$out"
export HOME="$work/home"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
mkdir -p "$HOME/.config/ardour7" "$work/vst"
# What a first start asks is answered here: the plug-in folder, the dummy
# backend's engine, no wizard.
touch "$HOME/.config/ardour7/.a7"
cat > "$HOME/.config/ardour7/config" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="plugin-path-lxvst" value="$work/vst"/>
    <Option name="try-autostart-engine" value="1"/>
    <Option name="hide-dummy-backend" value="0"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="" output-device="" sample-rate="48000" buffer-size="1024" n-periods="2" input-latency="0" output-latency="0" input-channels="0" output-channels="0" active="1" use-buffered-io="0" midi-option="1 in, 1 out, Silence" lru="1700000000">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
EOF

lua() {
  timeout 300 ardour7-lua "$@" >>"$out/lua.log" 2>&1 || fail "ardour7-lua $1 failed (see $out/lua.log)"
}

# Ardour 7's export now and then corrupts its own heap, as often with a
# plug-in that does nothing as with ours, and glibc aborts the process where
# the export's settings are freed. render.lua frees them on their own between
# two marks, once the render and the session are saved: only an abort between
# the marks is rendered again. Any other failure, the closing of the session
# with the plug-in in it included, fails the check.
render() {
  local log="$work/render.log" status
  for _ in 1 2 3; do
    timeout 300 ardour7-lua "$work/render.lua" "$@" >"$log" 2>&1 && status=0 || status=$?
    cat "$log" >>"$out/lua.log"
    [ "$status" = 0 ] && return 0
    [ "$status" = 134 ] && grep -qx 'ardour-check: saved' "$log" && ! grep -qx 'ardour-check: export freed' "$log" \
      || fail "ardour7-lua $work/render.lua failed (see $out/lua.log)"
    echo "ardour-check: Ardour aborted as it freed its export settings, after the render was saved: rendering again"
  done
  fail "Ardour aborted three times as it freed its export settings (see $out/lua.log)"
}

cat > "$work/create.lua" <<'EOF'
local dir, name, plug, program = arg[1], arg[2], arg[3], arg[4]
AudioEngine:set_backend("None (Dummy)", "", ""):set_device_name("Silence")
AudioEngine:start(false)
local s = create_session(dir, name, 48000)
assert(s, "no session made")
local info = ARDOUR.LuaAPI.new_plugin_info(plug, ARDOUR.PluginType.LXVST)
assert(not info:isnil(), "Ardour does not know " .. plug)
local tl = s:new_midi_track(ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1), ARDOUR.ChanCount(ARDOUR.DataType("audio"), 2),
  true, info, nil, nil, 1, "synth", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false)
local p = tl:front():the_instrument():to_insert():plugin(0)
local preset = p:preset_by_label(program)
assert(preset, "no program " .. program)
assert(p:load_preset(preset), "the program does not load")
-- Ardour connects a new track's outputs on a thread of its own, a moment
-- later: a session saved before that keeps a track that sounds nowhere.
local t = tl:front()
for _ = 1, 500 do
  if t:output():audio(0):connected() and t:output():audio(1):connected() then break end
  ARDOUR.LuaAPI.usleep(20000)
end
assert(t:output():audio(0):connected() and t:output():audio(1):connected(), "Ardour does not connect the track's outputs")
s:save_state("", false, false, false, false, false)
close_session()
EOF
cat > "$work/render.lua" <<'EOF'
local dir, name, out, wait_us = arg[1], arg[2], arg[3], tonumber(arg[4])
AudioEngine:set_backend("None (Dummy)", "", ""):set_device_name("Silence")
AudioEngine:start(false)
local s = load_session(dir, name)
assert(s, "the session does not open")
-- 0: exported at once, as a batch render or a bounce right after opening.
if wait_us > 0 then ARDOUR.LuaAPI.usleep(wait_us) end
local e = s:simple_export()
e:set_folder(dir .. "/export")
e:set_name(out)
e:set_range(0, 7 * 48000)
assert(e:set_preset("75969a1c-3133-4694-864b-a1fa50e43348"), "no WAV export preset")
assert(e:check_outputs(), "nothing to export")
assert(e:run_export(), "the export failed")
s:save_state("", false, false, false, false, false)
-- Marks on the unbuffered stream: they must outlive an abort.
io.stderr:write("ardour-check: saved\n")
e = nil
collectgarbage()
collectgarbage()
io.stderr:write("ardour-check: export freed\n")
close_session()
EOF

start_x() {
  local fifo="$work/displayfd"
  rm -f "$fifo"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" >"$out/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local number
  read -r -t 20 number <"$fifo" || fail "Xvfb does not start"
  export DISPLAY=":$number"
}

# xwd of a window into a PNG kept in $out; prints width height colours.
snap() {
  xwd -silent -id "$1" >"$work/$2.xwd" || fail "cannot read window $1"
  cp "$work/$2.xwd" "$out/$2.xwd"
  "${helper[@]}" snapshot "$work/$2.xwd" "$out/$2.png"
}

wait_window() {
  local name=$1 secs=$2 id=
  for _ in $(seq "$secs"); do
    id=$(xdotool search --name "$name" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 1
  done
  return 1
}

# The editor's own window: the deepest one inside the plug-in's window.
editor_window() {
  xwininfo -tree -id "$1" | awk '/^ *0x[0-9a-f]+ / { depth = match($0, /0x/); if (depth >= best) { best = depth; line = $0 } }
    END { print line }'
}

# Ardour knows a plug-in once its scanner has indexed it. Both editions
# have one identity: the folder holds the one checked, for Ardour to pick it.
install_edition() {
  local edition=$1
  [ -d "$build/$edition.vst" ] || fail "$build/$edition.vst is missing: build it first (scripts/build.sh)"
  rm -rf "$work/vst"
  mkdir -p "$work/vst"
  cp -a "$build/$edition.vst" "$work/vst/"
  # Ardour counts a scan cache made in the same second as the library as
  # stale and forgets the plug-in: date the copy back, for a build just made.
  local so="$work/vst/$edition.vst/Contents/x86_64-linux/$edition.so"
  touch -d "@$(( $(date +%s) - 5 ))" "$so"
  LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst-scanner -q -f \
    "$so" >"$out/scan.log" 2>&1 \
    || fail "Ardour's scanner refuses $edition (see $out/scan.log)"
}

check_edition() {
  local edition=$1 width=$2 height=$3 key_x=$4 key_y=$5 name=$6
  local dir="$work/$name"
  echo "ardour-check: $edition"
  install_edition "$edition"
  # Both editions tell hosts the name Plexivo.
  lua "$work/create.lua" "$dir" "$name" Plexivo "Bell Keys"
  "${helper[@]}" add-notes "$dir" "$name"
  # The first render after the plug-in has had two seconds to settle, the
  # second at once after opening: both the same.
  render "$dir" "$name" first 2000000
  local state1 state2
  state1=$("${helper[@]}" chunk "$dir/$name.ardour")
  render "$dir" "$name" again 0
  state2=$("${helper[@]}" chunk "$dir/$name.ardour")
  cp "$dir/export/first.wav" "$out/$name-first.wav"
  cp "$dir/export/again.wav" "$out/$name-again.wav"
  read -r program _ <<<"$state1"
  [ "$program" = 3 ] || fail "$edition: the session keeps program $program, not 3"
  [ "$state1" = "$state2" ] || fail "$edition: the state changed when the session was opened again ($state1 / $state2)"
  local peak diff quieter
  read -r peak diff quieter <<<"$("${helper[@]}" compare-renders "$dir/export/first.wav" "$dir/export/again.wav")"
  echo "ardour-check: $edition renders, peak $peak (quieter channel $quieter), the second render differs by at most $diff"
  awk -v p="$peak" 'BEGIN { exit !(p > 0.01 && p < 0.99) }' || fail "$edition: the render's peak is $peak"
  # Ardour connects both outputs and says so when asked.
  awk -v q="$quieter" 'BEGIN { exit !(q > 0.01) }' || fail "$edition: one channel of the render peaks at $quieter"
  awk -v d="$diff" 'BEGIN { exit !(d <= 0.0001) }' || fail "$edition: the second render differs by $diff"

  ardour -a -n "$dir/$name.ardour" >"$out/$name-ardour.log" 2>&1 &
  ardour_pid=$!
  wait_window "^$name" 60 >/dev/null || fail "$edition: Ardour's window does not show (see $out/$name-ardour.log)"
  sleep 5
  xdotool mousemove 1300 500
  xdotool key alt+m
  sleep 3
  # The first entry of the track's processor box in the mixer.
  xdotool mousemove 332 187 click --repeat 2 --delay 80 1
  local plug_win
  plug_win=$(wait_window "^synth: Plexivo \\(by Brantel\\)" 30) || fail "$edition: the plug-in's window does not open"
  sleep 5
  local line geometry editor_win abs_x abs_y
  line=$(editor_window "$plug_win")
  editor_win=$(awk '{ print $1 }' <<<"$line")
  geometry=$(grep -o '[0-9]*x[0-9]*+-\?[0-9]*+-\?[0-9]*' <<<"$line" | head -n1)
  read -r abs_x abs_y <<<"$(awk '{ print $NF }' <<<"$line" | tr '+' ' ')"
  snap "$plug_win" "$name-window" >/dev/null
  local w h colours
  read -r w h colours <<<"$(snap "$editor_win" "$name-editor")"
  echo "ardour-check: $edition's editor shows at $w x $h with $colours colours (window $geometry)"
  [ "$w" = "$width" ] && [ "$h" = "$height" ] || fail "$edition: the editor is $w x $h, not $width x $height"
  [ "$colours" -gt 16 ] || fail "$edition: the editor's window is one flat colour"

  xdotool mousemove $((abs_x + key_x)) $((abs_y + key_y)) click 1
  sleep 2
  snap "$editor_win" "$name-clicked" >/dev/null
  local changed
  changed=$("${helper[@]}" region-changes "$out/$name-editor.xwd" "$out/$name-clicked.xwd" 0 0 "$width" "$height")
  xdotool mousemove 1300 500
  xdotool key ctrl+s
  sleep 3
  xdotool key ctrl+q
  for _ in $(seq 30); do
    kill -0 "$ardour_pid" 2>/dev/null || break
    sleep 1
  done
  kill "$ardour_pid" 2>/dev/null || true
  wait "$ardour_pid" 2>/dev/null || true
  ardour_pid=
  local state3
  state3=$("${helper[@]}" chunk "$dir/$name.ardour")
  echo "ardour-check: $edition: a click on a preset key changed $changed pixels of the editor"
  [ "$changed" -gt 0 ] || fail "$edition: the click on a preset key changed nothing on screen"
  [ "$state3" != "$state2" ] || fail "$edition: the click on a preset key left the saved state as it was"
  rm -f "$out"/*.xwd
}

start_x
check_edition "Plexivo" 965 565 184 41 plexivo
check_edition "Plexivo Compact" 602 402 516 220 compact
echo "ardour-check: both editions pass; snapshots in $out"
