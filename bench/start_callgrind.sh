#!/bin/sh
# Instructions to instantiate the plug-in (the render host's load and start:
# dlopen, entry point, open, rate, block size, resume) and per tick of the
# idle background timer, once the instance has settled, under callgrind.
# Usage: bench/start_callgrind.sh [plug-in bundle] [render host]
set -eu
plugin=${1:-build/release/Plexivo.vst}
host=${2:-build/release/tools/render_host/render_host}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_DATA_HOME="$tmp/home/.local/share"
mkdir -p "$HOME"

valgrind --tool=callgrind --callgrind-out-file="$tmp/start" \
	--toggle-collect='render_host::PluginInstance::load*' --toggle-collect='render_host::PluginInstance::start*' \
	"$host" "$plugin" --info >/dev/null 2>&1
start=$(sed -n 's/^summary: *//p' "$tmp/start")

# The counts are cleared once the start-up loads are over: what remains are idle ticks.
stdbuf -oL valgrind --tool=callgrind --callgrind-out-file="$tmp/idle" \
	--toggle-collect='mppi::Vst2LinuxPlugin::fx_idle_proc()' \
	"$host" "$plugin" --info --bench --idle 8 >"$tmp/out" 2>/dev/null &
pid=$!
while ! grep -q '^resident:' "$tmp/out" 2>/dev/null; do sleep 0.2; done
sleep 6
callgrind_control -z "$pid" >/dev/null 2>&1
wait "$pid"
idle=$(sed -n 's/^summary: *//p' "$tmp/idle")
ticks=$(callgrind_annotate --inclusive=yes --tree=caller "$tmp/idle" 2>/dev/null \
	| grep -B1 '\*  .*Vst2LinuxPlugin::fx_idle_proc' | grep '<' | sed -n 's/.*(\([0-9]*\)x).*/\1/p' | head -1)
echo "instantiate: $start instructions"
echo "idle ticks:  ${ticks:-0} ticks, $idle instructions, $(( idle / ${ticks:-1} )) per tick"
