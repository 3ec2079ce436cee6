#!/usr/bin/env bash
# Keeps the direction of dependence between folders: prints every include that goes
# the wrong way and fails if there is one.
# - The libraries under src/lib never include the applications under src/app.
# - The synthesizer's engine, effects, parameter model, Varnix modifiers and presets
#   never include its editor, browser, panels, second edition or plug-in entry.
# - The editor side (editor, panels, browser, second edition) knows the DSP root
#   through its editor face only: the concrete DSP and background roots are named by
#   the plug-in entries alone, which build the parts by type.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"

# "file: included path" pairs a Part forces against the rules; none so far.
allowed=()

app_paths='synth/|elevox/|brn/pinst/'
editor_paths='synth/(editor|browser|panels|edition2|plugin)/'
root_paths='synth/engine/JXVarnix(Dsp|Bkg)\.h'

# wrong_way DIRS PATTERN [EXCLUDED_DIR]: the includes under DIRS whose path matches
# PATTERN, outside folders named EXCLUDED_DIR.
wrong_way() {
	local pattern=$2
	local exclude=${3:+--exclude-dir=$3}
	# shellcheck disable=SC2086
	grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' $exclude \
		"^[[:space:]]*#[[:space:]]*include[[:space:]]+[\"<](${pattern})" $1 || true
}

found=$( {
	wrong_way src/lib "$app_paths"
	wrong_way "src/app/synth/engine src/app/synth/effects src/app/synth/params src/app/synth/varnix src/app/synth/presets" \
		"$editor_paths"
	wrong_way "src/app/synth/editor src/app/synth/panels src/app/synth/browser src/app/synth/edition2" \
		"$root_paths" plugin
} )

status=0
while IFS= read -r line; do
	[ -n "$line" ] || continue
	file=${line%%:*}
	inc=$(sed -E 's/.*include[[:space:]]+["<]([^">]+)[">].*/\1/' <<<"$line")
	ok=0
	for pair in "${allowed[@]+"${allowed[@]}"}"; do
		[ "$pair" = "$file: $inc" ] && ok=1
	done
	if [ "$ok" = 0 ]; then
		echo "layout: $file includes $inc against the direction of dependence" >&2
		status=1
	fi
done <<<"$found"
[ "$status" = 0 ] && echo "layout: every include follows the direction of dependence"
exit "$status"
