#!/usr/bin/env bash
# Checks that the sources of each library and test program can share one compilation
# unit: the build compiles them in batches, and a batch takes whichever neighbours the
# sorted file list gives it, so two sources of one target must not declare the same
# file-scope name. Parses every target as a single unit (no code generated) and prints
# the conflicts.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$top/build/unity-check"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DPLX_TEST_UNITY_BATCH=1000000 -DPLX_LIB_UNITY_BATCH=1000000 \
  -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

logs="$build/unity-check-logs"
rm -rf "$logs"
mkdir -p "$logs"
# One syntax-only command per program's unit, from the exported compile commands.
python3 - "$build/compile_commands.json" "$logs" <<'EOF' >"$logs/commands"
import json, re, shlex, sys
for e in json.load(open(sys.argv[1])):
    if '/unity/' not in e['file']:
        continue
    cmd = e['command']
    cmd = re.sub(r'^.*?(/usr/bin/c\+\+|\S*g\+\+\S*) ', r'\1 ', cmd)
    cmd = re.sub(r' -o \S+', ' ', cmd)
    cmd = re.sub(r' -M[DTF](?= )| -M[TF] \S+', ' ', cmd)
    name = e['file'].split('/unity/')[1].split('/')[0]
    print('cd %s && %s -fsyntax-only >%s 2>&1 || echo %s' % (
        shlex.quote(e['directory']), cmd, shlex.quote('%s/%s.log' % (sys.argv[2], name)), name))
EOF
failed=$(tr '\n' '\0' <"$logs/commands" | xargs -0 -P "$(nproc)" -I{} bash -c '{}')
if [ -n "$failed" ]; then
  for name in $failed; do
    echo "== $name"
    # The clashes and where the first declaration is; other errors follow from them.
    grep -E 'error: |note: (previous|.*previously)' "$logs/$name.log" \
      | sed -E 's/^[^ ]*\/(src|tests)\//\1\//' | sort -u | head -n 60 || true
    echo "   (all messages: $logs/$name.log)"
  done
  exit 1
fi
echo "unity-check: the sources of every library and test program share one unit cleanly"
