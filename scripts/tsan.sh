#!/usr/bin/env bash
# Builds the tests of the utility and plug-in framework libraries, the scope probes, the
# synthesizer's modulated parameters and both editions' scopes, the installer's window
# system (its video thread) and engine with ThreadSanitizer and runs them: the lock-free
# exchanges are checked for data races here.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
. "$top/scripts/ccache-env.sh"

build="$top/build/tsan"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$top" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DPLX_TSAN=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target basic_tests mppi_tests brn_task_tests jx_lib_tests synth_tests synth_compact_tests brn_zwin_tests brn_zani_tests pinst_tests

# Mesa's software renderer draws on one thread: its own worker threads are not
# instrumented, and their hand-overs would be reported as races.
# V8's job workers synchronise inside libnode, which is not instrumented either:
# scripts/tsan.supp leaves out what they are seen to race on. The installer's own
# programs, started by the tests as another user too, read it from a copy that every
# user can reach.
# libX11 tears down a display's lock inside the call that finds the connection lost
# and unlocks it on the way out; that happens within the library on one thread, so the
# lost-connection tests are left to the sanitizer build.
supp=$(mktemp /tmp/plx-tsan.XXXXXX)
trap 'rm -f "$supp"' EXIT
cp "$top/scripts/tsan.supp" "$supp"
chmod 644 "$supp"
skip_x11_loss="XDisplayTest.ALostConnectionEndsQuietlyAndSignalsTheLoss:XDesktopTest.ALostConnectionEndsTheApplicationsLoop"
for t in basic_tests mppi_tests brn_task_tests jx_lib_tests synth_tests synth_compact_tests brn_zwin_tests brn_zani_tests pinst_tests; do
  filter="*"
  [ "$t" = brn_zwin_tests ] && filter="-$skip_x11_loss"
  GTEST_FILTER="$filter" LP_NUM_THREADS=0 \
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$supp ${TSAN_OPTIONS:-}" \
    "$build/tests/$t" "$@"
done
