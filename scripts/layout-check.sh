#!/usr/bin/env bash
# Keeps the direction of dependence between folders: prints every include that goes
# the wrong way and fails if there is one.
# - The libraries under src/lib never include the applications under src/app.
# - The synthesizer's engine, effects, parameter model, Varnix modifiers and presets
#   never include its editor, browser, panels, second edition or plug-in entry.
# - The editor side (editor, panels, browser, second edition) knows the DSP root
#   through its editor face only: the concrete DSP and background roots are named by
#   the plug-in entries alone, which build the parts by type.
# - Within the engine side, the parameter model is the lowest part and includes no
#   other; the effects stand on it alone, below the engine, which owns them; the
#   presets never include the DSP or background root (the preset loader that works
#   on the root sits beside it in the engine).
# - The installer's headers outside its platform folder include no POSIX header,
#   neither the system's nor its own or the base library's POSIX back ends.
# - The editor's parts (editor, panels, browser, second edition) know their editor
#   through its face for parts only: the editor roots' own headers are included by the
#   roots' own files (JXVarnixGui*) and the plug-in entries alone.
# - The synthesizer leaves vector instructions to the signal-processing library,
#   whose kernels choose their instruction set: no intrinsics header, no lane
#   helpers and no intrinsic under src/app/synth.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"

# "file: included path" pairs a Part forces against the rules; none so far.
allowed=()

app_paths='synth/|elevox/|brn/pinst/'
editor_paths='synth/(editor|browser|panels|edition2|plugin)/'
root_paths='synth/engine/JXVarnix(Dsp|Bkg)\.h'
gui_root_paths='synth/(editor|edition2)/JXVarnixGui\.h'
above_params='synth/(engine|effects|varnix|presets)/'
above_effects='synth/(engine|varnix|presets)/'
posix_paths='brn/pinst/posix/|brn/sys/posix/|(unistd|fcntl|dirent|pthread|spawn|signal|poll|pwd|grp|termios|sys/[a-z_]+)\.h'
vector_paths='[a-z0-9]*intrin\.h|dsp/LanesAvx2\.h'

# wrong_way DIRS PATTERN [EXCLUDED_DIR...]: the includes under DIRS whose path
# matches PATTERN, outside folders named EXCLUDED_DIR. With kinds set to
# headers, in headers alone.
kinds=all
wrong_way() {
	local dirs=$1 pattern=$2
	shift 2
	local opts=(--include='*.h' --include='*.hpp')
	[ "$kinds" = headers ] || opts+=(--include='*.cpp')
	local dir
	for dir in "$@"; do
		opts+=(--exclude-dir="$dir")
	done
	# shellcheck disable=SC2086
	grep -rnE "${opts[@]}" \
		"^[[:space:]]*#[[:space:]]*include[[:space:]]+[\"<](${pattern})" $dirs || true
}

found=$( {
	wrong_way src/lib "$app_paths"
	wrong_way "src/app/synth/engine src/app/synth/effects src/app/synth/params src/app/synth/varnix src/app/synth/presets" \
		"$editor_paths"
	wrong_way "src/app/synth/editor src/app/synth/panels src/app/synth/browser src/app/synth/edition2" \
		"$root_paths" plugin
	wrong_way src/app/synth/params "$above_params"
	wrong_way src/app/synth/effects "$above_effects"
	wrong_way src/app/synth/presets "$root_paths"
	kinds=headers wrong_way src/app/brn/pinst "$posix_paths" posix program
	wrong_way "src/app/synth/editor src/app/synth/panels src/app/synth/browser src/app/synth/edition2" \
		"$gui_root_paths" plugin |
		grep -vE '^[^:]*/JXVarnixGui[A-Za-z]*\.(h|hpp|cpp):' || true
	wrong_way src/app/synth "$vector_paths"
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
while IFS= read -r line; do
	[ -n "$line" ] || continue
	echo "layout: ${line%%:*} uses a vector intrinsic, which belongs in the signal-processing library" >&2
	status=1
done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' \
	'\b(_mm(256)?_[a-z0-9_]+|__m(128|256)[di]?)\b' src/app/synth || true)
[ "$status" = 0 ] && echo "layout: every include follows the direction of dependence"
exit "$status"
