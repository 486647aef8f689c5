#!/usr/bin/env bash
# Fails when a source file includes a platform library header outside platform/,
# or when a lower layer includes a header of a higher one.
set -uo pipefail
root=${1:-.}
cd "$root"
fail=0

# Layer order, bottom first (rank = position); resources and studio share a rank, so do
# dize and dize/objects. A path belongs to the longest matching layer folder.
#
# Named hooks: lower-layer files allowed to include a given higher-layer header, as
# "including-file:included-header" lines. Keep this list short.
# The framework's game object saves the framework's player record (a widget-layer class)
# on a quit from play; it only calls the record's virtual Save.
allowed_hooks="framework/game_display.cpp:framework/widgets/profile.h"

files=$(find framework resources studio dize campaign frontend app tools tests -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null)
if [ -n "$files" ] && grep -nHE '^\s*#\s*include\s*[<"](SDL|GL/|GLES|AL/|al\.h|alc\.h|SDL2/)' $files \
    | grep -vE '^tests/(platform|bench)[^:]*:'; then
  echo "platform header included outside platform/"
  fail=1
fi

# One pass over every layer file: the includes of each, checked against the ranks.
layer_files=$(find platform framework resources studio dize campaign frontend app -type f \( -name '*.cpp' -o -name '*.h' \))
if ! awk -v hooks="$allowed_hooks" '
  function layer(p) {
    if (p ~ /^framework\/widgets\//) return 2
    if (p ~ /^dize\/objects\//) return 4
    if (p ~ /^platform\//) return 0
    if (p ~ /^framework\//) return 1
    if (p ~ /^(resources|studio)\//) return 3
    if (p ~ /^dize\//) return 4
    if (p ~ /^campaign\//) return 5
    if (p ~ /^frontend\//) return 6
    if (p ~ /^app\//) return 7
    return -1
  }
  BEGIN { n = split(hooks, h, " "); for (i = 1; i <= n; i++) allowed[h[i]] = 1; bad = 0 }
  /^[ \t]*#[ \t]*include[ \t]*"/ {
    inc = $0
    sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
    t = layer(inc)
    if (t < 0) next
    if (t > layer(FILENAME) && !((FILENAME ":" inc) in allowed)) {
      print "layering: " FILENAME " includes " inc
      bad = 1
    }
  }
  END { exit bad }' $layer_files; then
  fail=1
fi

if [ $fail -ne 0 ]; then
  echo "layering scan failed"
  exit 1
fi
echo "layering scan passed"
