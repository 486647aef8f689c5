#!/usr/bin/env bash
# The gallery of every screen: builds the Release folder with the tests (as
# scripts/test.sh does), then draws each state of the screen tour (tests/gallery/
# screen_tour.cpp) in the real program on a private Xvfb with a fresh per-user folder,
# one process a state, four side by side, into build/gallery/NAME.png, and puts them all
# on build/gallery/contact_sheet.png, each named under it.
#
#   bash scripts/gallery.sh            every state
#   bash scripts/gallery.sh NAME...    only those states (the sheet shows what is there)
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/ccache_env.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBWD_BUILD_TESTS=ON \
  -DBWD_WERROR=ON >/dev/null
cmake --build build/release --target bwd_gallery bwd-contentgen

out=$PWD/build/gallery
mkdir -p "$out"
gallery=build/release/bin/bwd_gallery
if [ $# -gt 0 ]; then
  states=("$@")
else
  mapfile -t states < <("$gallery" --gtest_list_tests | sed -n 's/^  Picture\/\([a-z0-9_]*\).*/\1/p')
  rm -f "$out"/*.png
fi
start=$SECONDS
# A state that fails (or is not in the tour) leaves no picture and keeps its log; the
# others still go on the sheet, and the script fails at the end.
rm -f "$out"/*.log
failed=0
printf '%s\n' "${states[@]}" |
  BWD_GALLERY_DIR=$out xargs -P "${GALLERY_JOBS:-4}" -I{} sh -c \
    '"$0" --gtest_filter="States/Gallery.Picture/{}" >"$1/{}.log" 2>&1 &&
      grep -q "^\[  PASSED  \] 1 test\." "$1/{}.log" && rm -f "$1/{}.log" ||
      { rm -f "$1/{}.png"; echo "failed: {} (see $1/{}.log)"; exit 1; }' \
    "$gallery" "$out" || failed=1

# The sheet in the tour's order, of the pictures there are.
font=$(sed -n 's/^BWD_FONT_BOLD:FILEPATH=//p' build/release/CMakeCache.txt)
cells=()
while read -r name; do
  [ -f "$out/$name.png" ] && cells+=("$name=$out/$name.png")
done < <("$gallery" --gtest_list_tests | sed -n 's/^  Picture\/\([a-z0-9_]*\).*/\1/p')
build/release/bin/bwd-contentgen gallery --font-bold "$font" --sheet "$out/contact_sheet.png" \
  "${cells[@]}"
echo "gallery: ${#cells[@]} screens in $out (contact_sheet.png), $((SECONDS - start)) s"
if [ "$failed" -ne 0 ]; then
  echo "gallery: some states failed (their logs are in $out)" >&2
  exit 1
fi
