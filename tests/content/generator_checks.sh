#!/bin/bash
# The generator's own checks, run on copies of the sources:
#   bad input stops it, naming the file and the picture; the voice-overs without espeak-ng
#   stop it, saying so;
#   a full clean run stays under 30 s (in the build a player makes: under the sanitizers
#   the generator runs several times slower, so there it only reports its time); a second
#   run draws nothing; a change to one family's art source redraws only that family, one to
#   a caption in buttons.txt its button; the build of an unchanged tree runs no step.
# usage: generator_checks.sh GENERATOR SOURCE_DIR BUILD_DIR FONT_REGULAR FONT_BOLD [BOUND_S]
# (no BOUND_S: the time is only reported)
set -u
gen=$1 src=$2 build=$3 regular=$4 bold=$5 bound=${6:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }

# ---- bad input ----
expect_refusal() {  # what, expected words..., then a command edits $tmp/bad/pictures.txt
    local what=$1 edit=$2 extra=$3; shift 3
    rm -rf "$tmp/bad" "$tmp/bad-out" && cp -r "$src/content" "$tmp/bad" && mkdir -p "$tmp/bad-out"
    (cd "$tmp/bad" && eval "$edit")
    local out
    out=$("$gen" pictures --content "$tmp/bad" --data "$tmp/bad-out/data" \
        --stage "$tmp/bad-out/stage" --font-regular "$regular" --font-bold "$bold" $extra 2>&1)
    local rc=$?
    [ $rc -ne 0 ] || problem "$what: the generator accepted it"
    for word in "$@"; do
        grep -qF -- "$word" <<<"$out" || problem "$what: the message does not name '$word': $out"
    done
}
expect_refusal "a line without a height" "sed -i 's/^player 82 98$/player 82/' pictures.txt" "" \
    "pictures.txt" "player"
expect_refusal "a size that is no number" "sed -i 's/^player 82 98$/player 82 9x8/' pictures.txt" "" \
    "pictures.txt" "player"
expect_refusal "a still unlike the strip it shares a file with" \
    "sed -i 's/^objSheepIdle 122 114$/objSheepIdle 120 114/' pictures.txt" "" \
    "pictures.txt" "objSheepIdle"
expect_refusal "a finished family's still at a size its code cannot take" \
    "sed -i 's/^player 82 98$/player 80 98/' pictures.txt" "" "graphics/player.png" "player"
expect_refusal "a trophy at a size the room cannot stand it at" \
    "sed -i 's/^trophy07 62 84$/trophy07 62 80/' pictures.txt" "" "graphics/trophy07.png" \
    "trophy07"
expect_refusal "a tips scene at another size than it is laid out for" \
    "sed -i 's/^tips17 330 240$/tips17 320 240/' pictures.txt" "" "graphics/tips17.png" "tips17"
expect_refusal "a studio picture without its size" "sed -i '/^tutpage2 /d' pictures.txt" "" \
    "pictures.txt" "tutpage2"
expect_refusal "a finished family's picture without its recipe" "true" \
    "--without-recipe playeranimwand2.png" "graphics/playeranimwand2.png" \
    "playeranimwand2.png" "heroine"

# A page stops at a picture it names that is not drawn, and at a name that is no picture's,
# naming the page and the picture.
expect_page_refusal() {  # what, the picture line, expected words...
    local what=$1 line=$2; shift 2
    rm -rf "$tmp/bad" "$tmp/bad-out" && cp -r "$src/content" "$tmp/bad" && mkdir -p "$tmp/bad-out"
    echo "$line" >>"$tmp/bad/pages/getstarted.txt"
    local out
    out=$("$gen" pages --content "$tmp/bad" --data "$tmp/bad-out/data" \
        --stage "$tmp/bad-out/stage" --font-regular "$regular" --font-bold "$bold" 2>&1)
    [ $? -ne 0 ] || problem "$what: the generator accepted it"
    for word in "$@"; do
        grep -qF -- "$word" <<<"$out" || problem "$what: the message does not name '$word': $out"
    done
}
expect_page_refusal "a page's picture that is not drawn" "picture: graphics/player | her" \
    "getstarted.txt" "graphics/player"
expect_page_refusal "a page's picture outside the picture folders" "picture: ../main | x" \
    "getstarted.txt" "../main"

# ---- the voice-overs without their speaker ----
out=$(PATH="$tmp/no-tools" "$gen" speech --content "$src/content" --data "$tmp/speech-out" \
    --stage "$tmp/speech-stage" 2>&1)
[ $? -ne 0 ] || problem "speech without espeak-ng: the generator went on"
grep -qF "espeak-ng is missing" <<<"$out" || problem "speech without espeak-ng: unclear message: $out"
# A voice-over name that would leave the speech folder, or one without its text.
for edit in "s|tutorial07.ogg|../tutorial07.ogg|" "s|Tutorial 7,|Tutorial 77,|"; do
  rm -rf "$tmp/bad" && cp -r "$src/content" "$tmp/bad" && sed -i "$edit" "$tmp/bad/tutorial.dat"
  out=$(PATH="$tmp/no-tools" "$gen" speech --content "$tmp/bad" --data "$tmp/speech-out" \
      --stage "$tmp/speech-stage" 2>&1)
  [ $? -ne 0 ] || problem "speech with $edit: the generator went on"
  grep -qF "tutorial07.ogg" <<<"$out" || problem "speech with $edit: the message does not name it: $out"
done
# A comic bubble's voice that would leave the speech folder, one named twice, one without
# its text, and one of a figure with no voice of its own: each named by script and line.
for edit in "s|comic3_02.ogg|../comic3_02.ogg|" "s|comic3_03.ogg|comic3_02.ogg|" \
            "s|Comic 3 Line 2,|Comic 3 Line 22,|" "s|TALK=worker,Comic 3 Line 2,|TALK=ghost,Comic 3 Line 2,|"; do
  rm -rf "$tmp/bad" && cp -r "$src/content" "$tmp/bad" && sed -i "$edit" "$tmp/bad/comics/comic3.dat"
  out=$(PATH="$tmp/no-tools" "$gen" speech --content "$tmp/bad" --data "$tmp/speech-out" \
      --stage "$tmp/speech-stage" 2>&1)
  [ $? -ne 0 ] || problem "speech with $edit: the generator went on"
  grep -qF "comic3_02.ogg" <<<"$out" || problem "speech with $edit: the message does not name it: $out"
  grep -qF "comic3.dat, line 1" <<<"$out" || problem "speech with $edit: no script and line: $out"
done

# ---- time and redrawing ----
cp -r "$src/tools/contentgen" "$tmp/sources"
run_all() {
    "$gen" all --content "$src/content" --data "$tmp/data" --stage "$tmp/stage" \
        --font-regular "$regular" --font-bold "$bold" --icons "$tmp/icons" --sources "$tmp/sources"
}
run_pictures() {
    "$gen" pictures --content "$src/content" --data "$tmp/data" --stage "$tmp/stage" \
        --font-regular "$regular" --font-bold "$bold" --sources "$tmp/sources"
}
# In whole milliseconds, in the shell's own arithmetic (no calculator program needed).
start=$(date +%s%N)
run_all >"$tmp/all.log" 2>&1 || problem "the full run failed: $(cat "$tmp/all.log")"
ms=$((($(date +%s%N) - start) / 1000000))
seconds=$((ms / 1000)).$(printf '%03d' $((ms % 1000)))
echo "full clean run: $seconds s"
grep "bwd-contentgen" "$tmp/all.log"
if [ -n "$bound" ]; then
    ((ms < bound * 1000)) || problem "the full clean run took $seconds s"
fi

again=$(run_pictures 2>&1)
grep -q ", 0 drawn" <<<"$again" || problem "an unchanged second run drew pictures: $again"

# Every picture the pages show stands beside them.
for page in "$tmp"/data/pages/*.html; do
    for picture in $(grep -o 'src="[^"]*"' "$page" | sed 's/^src="//; s/"$//'); do
        [ -f "$tmp/data/pages/$picture" ] || problem "$(basename "$page") shows $picture, not there"
    done
done
grep -q '<img src="objwell.png"' "$tmp/data/pages/getstarted.html" ||
    problem "the getting-started page shows no picture of the well"

heroine=$(awk -F'\t' '$4 == "heroine"' "$tmp/stage/pictures.manifest" | wc -l)
[ "$heroine" -gt 0 ] || problem "the manifest holds no picture of the heroine"
# The tips scenes, the studio's pages and the shop's family of cards (the spell book's
# Shoes card shows her walking) are made of her pictures, so they are redrawn too.
scenes=$(awk -F'\t' '$4 == "tips" || $4 == "studio" || $4 == "shop"' \
    "$tmp/stage/pictures.manifest" | wc -l)
[ "$scenes" -gt 0 ] || problem "the manifest holds no tips scene or studio picture"
echo "// a change to the heroine's art" >>"$tmp/sources/art_heroine.cpp"
changed=$(run_pictures 2>&1)
grep -q ", $((heroine + scenes)) drawn" <<<"$changed" ||
    problem "a change to the heroine's art did not redraw exactly her $heroine pictures and \
the $scenes scenes made of them: $changed"

# The captions in buttons.txt are drawn by the finished buttons' recipes: one changed there
# redraws its button (with every other picture: the file feeds them all).
cp -r "$src/content" "$tmp/content"
sed -i 's/^\(ok .*\) OK$/\1 Okay/' "$tmp/content/buttons.txt"
grep -q "^ok .* Okay$" "$tmp/content/buttons.txt" || problem "no caption of OK to change"
cp "$tmp/data/menus/ok.png" "$tmp/ok-before.png"
recaptioned=$("$gen" pictures --content "$tmp/content" --data "$tmp/data" --stage "$tmp/stage" \
    --font-regular "$regular" --font-bold "$bold" --sources "$tmp/sources" 2>&1)
cmp -s "$tmp/data/menus/ok.png" "$tmp/ok-before.png" &&
    problem "a caption changed in buttons.txt left its button as it was: $recaptioned"

# ---- an unchanged tree ----
# (A dry run cannot tell: the globs' check always looks due to it.) The suite runs on a built
# tree, so building the content again must find nothing to do.
again=$(cmake --build "$build" --target bwd_content 2>&1)
grep -q "no work to do" <<<"$again" || problem "the build of an unchanged tree runs steps: $again"

exit $fail
