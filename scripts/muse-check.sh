#!/usr/bin/env bash
# Both editions in MusE 4 from Debian, as a user meets them, under a private
# X server and a JACK server on its dummy driver. For each, in a fresh home
# with the bundle in ~/.vst: MusE's scan finds the plug-in, Add Track > Synths
# puts it on a track, and the song is saved. A MIDI track with notes is
# written into the song; opened again, the song plays through JACK's transport
# and MusE's output is recorded. The editor, opened from the soft synth
# window, must be its own size and not one flat colour; a click on a preset
# key must change it and the state the saved song keeps; the song opened
# again must keep that state and show the editor as it was left.
#
#   scripts/muse-check.sh [BUILD_DIR]     (default build/release)
#
# Installs MusE, JACK 2, Xvfb, xdotool and the X tools when missing, unless
# that would remove another package. Every window is found by its name and
# reached through its own geometry; MusE is driven by its menus' and dialogs'
# keys, and the two clicks left (the soft synth window's GUI box, the
# editor's preset key) are points of their own windows, so nothing depends
# on where a window or a menu shows on the screen.
# Snapshots, recordings and logs stay in out/muse-check (PLX_MUSE_OUT).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$top/build/release}" && pwd)
out=${PLX_MUSE_OUT:-$top/out/muse-check}
helper=(python3 "$top/scripts/muse-check.py")
snapper=(python3 "$top/scripts/ardour-check.py")

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# jackd2 replaces JACK 1 and what is built on it: on a machine that has
# those, apt would take them away, and this script leaves that choice to
# whoever installed them.
need=(muse jackd2 xvfb xdotool x11-apps x11-utils imagemagick python3)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "muse-check: installing ${missing[*]}"
  as_root apt-get update -qq
  removed=$(as_root apt-get install -s --no-install-recommends "${missing[@]}" | sed -n 's/^Remv \([^ ]*\).*/\1/p' | tr '\n' ' ')
  [ -z "$removed" ] || { echo "muse-check: installing ${missing[*]} would remove $removed; install them by hand" >&2; exit 1; }
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
for tool in muse jackd jack_rec jack_transport jack_lsp Xvfb xdotool xwd xwininfo import python3; do
  command -v "$tool" >/dev/null || { echo "muse-check: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
jack_pid=
muse_pid=
cleanup() {
  [ -n "$muse_pid" ] && kill "$muse_pid" 2>/dev/null || true
  [ -n "$jack_pid" ] && kill "$jack_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "muse-check: $*" >&2
  exit 1
}

rm -rf "$out"
mkdir -p "$out"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME VST_PATH LXVST_PATH
export XDG_RUNTIME_DIR="$work/run"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
# A private JACK server: its name keeps it apart from any other on the machine.
export JACK_DEFAULT_SERVER="muse-check-$$" JACK_NO_AUDIO_RESERVATION=1 JACK_NO_START_SERVER=1

start_x() {
  local fifo="$work/displayfd" number
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" >"$out/xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r -t 20 number <"$fifo" || fail "Xvfb does not start"
  export DISPLAY=":$number"
}

start_jack() {
  jackd --no-realtime -d dummy -r 48000 -p 1024 >"$out/jack.log" 2>&1 &
  jack_pid=$!
  for _ in $(seq 50); do
    jack_lsp >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  fail "JACK does not start (see $out/jack.log)"
}

snap() {
  xwd -silent -id "$1" >"$work/$2.xwd" || fail "cannot read window $1"
  cp "$work/$2.xwd" "$out/$2.xwd"
  "${snapper[@]}" snapshot "$work/$2.xwd" "$out/$2.png"
}

shot() {
  import -window root "$out/$1.png" 2>/dev/null || true
}

wait_window() {
  local name=$1 secs=$2 id=
  for _ in $(seq $((secs * 2))); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.5
  done
  return 1
}

# The window manager is absent: a window takes keys once it is given the
# focus, and Qt's shortcuts and menu keys then act in it.
focus() {
  xdotool windowfocus "$1"
  sleep 0.3
}

answer() {
  focus "$1"
  xdotool key "$2"
}

# MusE's main window, or empty: the largest window whose name starts with
# MusE (its menus are named so too).
main_window() {
  local id best= area=0 X Y WIDTH HEIGHT SCREEN WINDOW
  for id in $(xdotool search --onlyvisible --name "^MusE" 2>/dev/null || true); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ $((WIDTH * HEIGHT)) -gt "$area" ] && { area=$((WIDTH * HEIGHT)); best=$id; }
  done
  echo "$best"
}

# A menu of the main window by its letter (Alt), then an entry of it by the
# keys given (its own letter, or arrows).
menu() {
  local win
  win=$(main_window)
  [ -n "$win" ] || { shot failed-menu; fail "MusE's main window is not found"; }
  focus "$win"
  xdotool key "alt+$1"
  sleep 0.7
  shift
  xdotool key "$@"
  sleep 1
}

# A point of a window, from its top left corner.
click_in() {
  local id=$1 dx=$2 dy=$3 X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$id")"
  xdotool mousemove $((X + dx)) $((Y + dy)) click 1
}

# MusE asks whether to send the instruments' set-up and shows a tip of the
# day as it opens a song; both would lie over the editor.
answer_dialogs() {
  local id
  for _ in $(seq 16); do
    if id=$(xdotool search --onlyvisible --name "^Instrument initialization" 2>/dev/null | head -n1) && [ -n "$id" ]; then
      answer "$id" Return
    elif id=$(xdotool search --onlyvisible --name "^Did you know" 2>/dev/null | head -n1) && [ -n "$id" ]; then
      answer "$id" Escape
    fi
    sleep 0.5
  done
  if xdotool search --onlyvisible --name "^Instrument initialization|^Did you know" >/dev/null 2>&1; then
    shot failed-dialogs
    fail "MusE's start dialogs stay open"
  fi
}

start_muse() {
  local log=$1; shift
  local starts
  starts=$(grep -c "Start application loop" "$log" 2>/dev/null || true)
  muse -j -J "$@" >>"$log" 2>&1 &
  muse_pid=$!
  for _ in $(seq 120); do
    [ "$(grep -c "Start application loop" "$log" || true)" -gt "${starts:-0}" ] && break
    # Asked while the song loads: the loop starts once it is answered.
    xdotool search --onlyvisible --name "^Instrument initialization" >/dev/null 2>&1 && break
    kill -0 "$muse_pid" 2>/dev/null || fail "MusE ends as it starts (see $log)"
    sleep 0.5
  done
  wait_window "^MusE" 10 >/dev/null || { shot failed-start; fail "MusE's window does not show (see $log)"; }
  sleep 3
}

# File > Quit.
quit_muse() {
  menu f q
  for _ in $(seq 30); do
    kill -0 "$muse_pid" 2>/dev/null || break
    sleep 1
  done
  if kill -0 "$muse_pid" 2>/dev/null; then
    shot failed-quit
    kill "$muse_pid"
    wait "$muse_pid" 2>/dev/null || true
    muse_pid=
    fail "MusE does not quit"
  fi
  wait "$muse_pid" 2>/dev/null || true
  muse_pid=
}

# File > Save.
save_song() {
  local song=$1 before
  before=$(stat -c %Y "$song" 2>/dev/null || echo 0)
  menu f s
  for _ in $(seq 20); do
    [ "$(stat -c %Y "$song" 2>/dev/null || echo 0)" != "$before" ] && { sleep 1; return 0; }
    sleep 0.5
  done
  shot failed-save
  fail "MusE does not save $song"
}

# Plays the song from its start through JACK's transport and records MusE's
# output.
record() {
  local wav=$1
  jack_rec -f "$wav" -d 8 -b 16 "MusE:Out 1-0" "MusE:Out 1-1" >"$work/rec.log" 2>&1 &
  local rec=$!
  sleep 0.5
  printf 'locate 0\nplay\n' | timeout 5 jack_transport >/dev/null 2>&1 || true
  wait "$rec" || fail "jack_rec fails: $(cat "$work/rec.log")"
  printf 'stop\nlocate 0\n' | timeout 5 jack_transport >/dev/null 2>&1 || true
}

# Settings > Midi Ports/Soft Synths (its last entry), the GUI box of the
# first device in its table of devices, the window's lower left part; the
# editor then moves clear of the menus.
# A song saved with the editor open opens it again by itself.
GUI_BOX_X=323
GUI_BOX_Y=326
open_editor() {
  local win config
  if win=$(wait_window "^Plexivo-0:Plexivo" 3); then
    echo "muse-check: the editor opens with the song" >&2
  else
    menu t Up Return
    config=$(wait_window "^Configure midi devices" 10) || { shot failed-synth-window; fail "the soft synth window does not open"; }
    click_in "$config" "$GUI_BOX_X" "$GUI_BOX_Y"
    win=$(wait_window "^Plexivo-0:Plexivo" 20) || { shot failed-editor; fail "the plug-in's window does not open"; }
  fi
  sleep 3
  xdotool windowmove "$win" 620 420
  sleep 2
  echo "$win"
}

check_edition() {
  local edition=$1 width=$2 height=$3 key_x=$4 key_y=$5 name=$6
  local log="$out/$name-muse.log"
  echo "muse-check: $edition"
  [ -d "$build/$edition.vst" ] || fail "$build/$edition.vst is missing: build it first"
  export HOME="$work/$name-home"
  mkdir -p "$HOME/.vst"
  cp -a "$build/$edition.vst" "$HOME/.vst/"
  local song="$HOME/MusE/untitled.med"

  start_muse "$log"
  answer_dialogs
  grep -q "<name>Plexivo</name>" "$HOME/.cache/MusE/MusE/scanner/linux_vst_plugins.scan" 2>/dev/null \
    || fail "$edition: MusE's scan does not list the plug-in (see $log)"
  # Add Track > Synths... (its key in the main window), the list narrowed
  # by the name filter that has the focus to the one plug-in of the home
  # (both editions give the name "Brantel Plexivo 1.30"), Tab to the list,
  # which selects its one line, and Select.
  local main synths project
  main=$(main_window)
  focus "$main"
  xdotool key shift+s
  synths=$(wait_window "^Select Software Synthesizer" 10) || { shot failed-synths; fail "$edition: the synth list does not open"; }
  focus "$synths"
  xdotool type --delay 20 "Plexivo"
  sleep 1
  xdotool key Tab
  sleep 0.5
  shot "$name-synths"
  xdotool key Return
  sleep 3
  # File > Save: an untitled song asks for a project, the default name.
  menu f s
  project=$(wait_window "^Create Project" 10) || { shot failed-project; fail "$edition: the save dialog does not open"; }
  answer "$project" Return
  for _ in $(seq 20); do [ -f "$song" ] && break; sleep 0.5; done
  [ -f "$song" ] || fail "$edition: the song is not saved"
  sleep 1
  quit_muse
  grep -q "<synthType>VST (synths)</synthType>" "$song" || fail "$edition: the saved song has no VST synth track"
  local state0
  state0=$("${helper[@]}" state "$song")
  cp "$song" "$out/$name-added.med"
  "${helper[@]}" add-notes "$song"

  start_muse "$log" "$song"
  answer_dialogs
  record "$out/$name-play.wav"
  local peak quieter start secs
  read -r peak quieter start secs <<<"$("${helper[@]}" peaks "$out/$name-play.wav")"
  echo "muse-check: $edition plays: peak $peak (quieter channel $quieter), sound from ${start}s of ${secs}s"
  awk -v p="$peak" -v q="$quieter" 'BEGIN { exit !(p > 0.01 && p < 0.99 && q > 0.01) }' \
    || fail "$edition: the recording peaks at $peak (quieter channel $quieter)"

  local win line editor_win abs_x abs_y w h colours
  win=$(open_editor)
  line=$(xwininfo -tree -id "$win" | awk '/^ *0x[0-9a-f]+ / { print; exit }')
  editor_win=$(awk '{ print $1 }' <<<"$line")
  read -r abs_x abs_y <<<"$(awk '{ print $NF }' <<<"$line" | tr '+' ' ')"
  shot "$name-screen"
  read -r w h colours <<<"$(snap "$editor_win" "$name-editor")"
  echo "muse-check: $edition's editor shows at $w x $h with $colours colours"
  [ "$w" = "$width" ] && [ "$h" = "$height" ] || fail "$edition: the editor is $w x $h, not $width x $height"
  [ "$colours" -gt 16 ] || fail "$edition: the editor is one flat colour"
  xdotool mousemove $((abs_x + key_x)) $((abs_y + key_y)) click 1
  sleep 2
  snap "$editor_win" "$name-clicked" >/dev/null
  local changed
  changed=$("${snapper[@]}" region-changes "$out/$name-editor.xwd" "$out/$name-clicked.xwd" 0 0 "$width" "$height")
  echo "muse-check: $edition: a click on a preset key changed $changed pixels of the editor"
  [ "$changed" -gt 0 ] || fail "$edition: the click on a preset key changed nothing on screen"
  save_song "$song"
  quit_muse
  local state1
  state1=$("${helper[@]}" state "$song")
  echo "muse-check: $edition: the song keeps ${state1%% *} (it kept ${state0%% *} before the click)"
  [ "${state1#* }" != "${state0#* }" ] || fail "$edition: the click left the saved state as it was"

  start_muse "$log" "$song"
  answer_dialogs
  record "$out/$name-reopened.wav"
  read -r peak quieter start secs <<<"$("${helper[@]}" peaks "$out/$name-reopened.wav")"
  echo "muse-check: $edition plays again: peak $peak (quieter channel $quieter)"
  awk -v p="$peak" -v q="$quieter" 'BEGIN { exit !(p > 0.01 && p < 0.99 && q > 0.01) }' \
    || fail "$edition: the reopened song's recording peaks at $peak (quieter channel $quieter)"
  win=$(open_editor)
  line=$(xwininfo -tree -id "$win" | awk '/^ *0x[0-9a-f]+ / { print; exit }')
  editor_win=$(awk '{ print $1 }' <<<"$line")
  snap "$editor_win" "$name-reopened" >/dev/null
  changed=$("${snapper[@]}" region-changes "$out/$name-clicked.xwd" "$out/$name-reopened.xwd" 0 0 "$width" "$height")
  echo "muse-check: $edition: the reopened editor differs from the one left in $changed pixels"
  local reopened_bad=0
  [ "$changed" -le $((width * height / 200)) ] || reopened_bad=1
  xwininfo -root -tree >"$out/$name-windows.txt"
  save_song "$song"
  quit_muse
  local state2
  state2=$("${helper[@]}" state "$song")
  [ "$state2" = "$state1" ] || fail "$edition: the state changed when the song was opened again ($state1 / $state2)"
  cp "$song" "$out/$name-final.med"
  grep -i -n "plexivo\|brantel\|error\|fail" "$log" >"$out/$name-lines.txt" || true
  rm -f "$out"/*.xwd
  [ "$reopened_bad" = 0 ] || fail "$edition: the editor of the reopened song is not drawn as it was left (see $out/$name-reopened.png)"
}

start_x
start_jack
check_edition "Plexivo" 965 565 184 41 plexivo
check_edition "Plexivo Compact" 602 402 516 220 compact
echo "muse-check: both editions pass; snapshots in $out"
