#!/usr/bin/env bash
# Sets up what is missing and builds every deliverable in Release.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
. "$top/scripts/ccache-env.sh"

build="$top/build/release"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

# The plug-ins compile by a profile of their own renders: an instrumented tree
# of the same sources plays them (scripts/profile-train.sh), again whenever its
# plug-ins changed; its counts feed the Release tree.
prof="$top/build/profile"
cmake -S "$top" -B "$prof/tree" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DPLX_TESTS=OFF \
  -DPLX_LIB_UNITY_BATCH=0 -DPLX_PROFILE=generate -DPLX_PROFILE_DIR="$prof/counts" >/dev/null
cmake --build "$prof/tree" --target plexivo_vst plexivo_compact_vst render_host --parallel "$(nproc)"
stamp="$prof/counts.stamp"
for so in "$prof/tree/Plexivo.vst/Contents/x86_64-linux/Plexivo.so" \
  "$prof/tree/Plexivo Compact.vst/Contents/x86_64-linux/Plexivo Compact.so"; do
  if [ -f "$stamp" ] && [ "$so" -nt "$stamp" ]; then rm -f "$stamp"; fi
done
if [ ! -f "$stamp" ]; then
  rm -rf "$prof/counts"
  "$top/scripts/profile-train.sh" "$prof/tree"
  (cd "$prof/counts" && find . -name '*.gcda' -print0 | LC_ALL=C sort -z | xargs -0 cat | sha1sum | cut -c1-16) >"$stamp.new"
  mv "$stamp.new" "$stamp"
fi
cmake -S "$top" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DPLX_BENCH=ON -DPLX_LIB_UNITY_BATCH=0 \
  -DPLX_PROFILE=use -DPLX_PROFILE_DIR="$prof/counts" -DPLX_PROFILE_STAMP="$(cat "$stamp")" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
echo "build: Release tree in $build"

# What ships is what is tested: the whole suite runs on this tree too, whose code
# the profile and the code order list lay out as the sanitizer tree never is (a
# throw from a part laid out apart once found no handler only here).
log="$build/ctest.log"
if ! ctest --test-dir "$build" --parallel "$(nproc)" --timeout 300 --output-on-failure >"$log" 2>&1; then
  echo "build: the Release tree fails its tests (all messages: $log):" >&2
  grep -E '\*\*\*Failed|Exception|Timeout|Not Run|terminate called|tests passed' "$log" | head -n 40 >&2
  exit 1
fi
echo "build: Release tests: $(grep -E 'tests passed' "$log" | tail -n 1)"

# The plug-in plays: a short demo through the render host.
"$top/scripts/demo.sh" "$build"
