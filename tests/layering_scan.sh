#!/usr/bin/env bash
# Fails when a source file includes a platform library header outside platform/,
# or when a lower layer includes a header of a higher one.
set -uo pipefail
root=${1:-.}
cd "$root"
fail=0

# Layer order, bottom first. resources and studio form one layer.
layers=(platform framework framework/widgets "resources studio" "dize dize/objects" campaign frontend app)

rank_of() {
  local dir=$1 i=0
  for l in "${layers[@]}"; do
    for d in $l; do
      if [ "$dir" = "$d" ]; then echo $i; return; fi
    done
    i=$((i + 1))
  done
  echo -1
}

# Which layer a path belongs to: the longest matching layer folder.
layer_of_path() {
  local p=$1
  case "$p" in
    framework/widgets/*) echo framework/widgets ;;
    dize/objects/*) echo dize/objects ;;
    platform/*) echo platform ;;
    framework/*) echo framework ;;
    resources/*) echo resources ;;
    studio/*) echo studio ;;
    dize/*) echo dize ;;
    campaign/*) echo campaign ;;
    frontend/*) echo frontend ;;
    app/*) echo app ;;
    *) echo "" ;;
  esac
}

# Named hooks: lower-layer files allowed to include a given higher-layer header.
# Format: "including-file:included-header". Keep this list short.
allowed_hooks=()

is_allowed() {
  local pair=$1
  for a in "${allowed_hooks[@]+"${allowed_hooks[@]}"}"; do
    [ "$a" = "$pair" ] && return 0
  done
  return 1
}

files=$(find framework resources studio dize campaign frontend app tools tests -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null)
for f in $files; do
  if grep -nE '^\s*#\s*include\s*[<"](SDL|GL/|GLES|AL/|al\.h|alc\.h|SDL2/)' "$f"; then
    case "$f" in
      tests/platform*|tests/bench*) ;;  # platform tests may drive SDL directly
      *) echo "platform header included outside platform/: $f"; fail=1 ;;
    esac
  fi
done

for f in $(find platform framework resources studio dize campaign frontend app -type f \( -name '*.cpp' -o -name '*.h' \)); do
  own=$(layer_of_path "$f")
  own_rank=$(rank_of "$own")
  while IFS= read -r inc; do
    target=$(layer_of_path "$inc")
    [ -z "$target" ] && continue
    t_rank=$(rank_of "$target")
    if [ "$t_rank" -gt "$own_rank" ]; then
      if ! is_allowed "$f:$inc"; then
        echo "layering: $f ($own) includes $inc ($target)"
        fail=1
      fi
    fi
  done < <(sed -nE 's/^\s*#\s*include\s*"([^"]+)".*/\1/p' "$f")
done

if [ $fail -ne 0 ]; then
  echo "layering scan failed"
  exit 1
fi
echo "layering scan passed"
