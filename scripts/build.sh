#!/usr/bin/env bash
# Sets up what is missing and builds every deliverable in Release.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
. "$top/scripts/ccache-env.sh"

build="$top/build/release"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$top" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DPLX_BENCH=ON -DPLX_LIB_UNITY_BATCH=0 >/dev/null
cmake --build "$build" --parallel "$(nproc)"
echo "build: Release tree in $build"

# The plug-in plays: a short demo through the render host.
"$top/scripts/demo.sh" "$build"
