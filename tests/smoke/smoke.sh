#!/usr/bin/env bash
# End-to-end smoke test of a built or installed game, as a new player starts it: a
# private Xvfb with Mesa, a fresh home, the first start's name prompt answered, the
# window closed through the window manager's close request. Passes when the game got
# to the title, ended with status 0, wrote goodexit.dat and no ErrorLog.txt, and asked
# for nothing but its own getting-started page (a file that exists) to be opened.
#
#   bash tests/smoke/smoke.sh GAME WM_CLOSE
#
# GAME is the executable, WM_CLOSE the bwd_wm_close helper. SMOKE_SECONDS bounds the
# wait for the name prompt (default 120: the first start draws every picture).
set -euo pipefail
source "$(dirname "$0")/fresh_home.sh"

game=$1
wm_close=$2
limit=${SMOKE_SECONDS:-120}
smoke_work smoke
fail_label=SMOKE

# A fresh home; OpenAL Soft mixes into a wave file, so no sound device is needed.
fresh_home "$work"
printf '[general]\ndrivers = wave\nchannels = stereo\n[wave]\nfile = %s\n' "$work/out.wav" \
  >"$work/alsoft.conf"
export ALSOFT_CONF=$work/alsoft.conf
unset ALSOFT_DRIVERS

# The browser opener records the address instead of opening it.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$work/opened.txt" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

private_display "$work" || fail "Xvfb did not start"

start=$SECONDS
"$game" >"$work/game.log" 2>&1 &
game_pid=$!

# The first start asks for the player's name on the title screen. Keys sent before the
# prompt is up are dropped, so the name is typed again until a player file appears
# (with what part of the name arrived once the prompt was up).
player=""
while [ -z "$player" ]; do
  kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid" || true; game_pid=""; fail "the game ended before its title screen"; }
  [ -f "$per_user/ErrorLog.txt" ] && fail "the game wrote ErrorLog.txt"
  [ $((SECONDS - start)) -lt "$limit" ] || fail "no name prompt within $limit s"
  player=$(find "$per_user" -path '*profiles*' -name '*.dat' 2>/dev/null | head -n 1 || true)
  [ -n "$player" ] && break
  window=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1 || true)
  if [ -n "$window" ]; then
    xdotool windowfocus "$window" 2>/dev/null || true
    xdotool mousemove --window "$window" 512 384 type --delay 30 Smoke 2>/dev/null || true
    xdotool key Return 2>/dev/null || true
  fi
  sleep 1
done
echo "name prompt answered after $((SECONDS - start)) s: $(basename "$player")"

# The intro of the title screen plays; the game must still be running on it.
sleep 3
kill -0 "$game_pid" 2>/dev/null || fail "the game ended on its title screen"
name=$(basename "$player" .dat)
grep -q "PROFILE NAME=$name" "$per_user"/*.ini 2>/dev/null || fail "the settings file does not name $name"

close_cleanly "$wm_close"

# The first normal exit opens the getting-started page: the game's own file.
[ -f "$work/opened.txt" ] || fail "no getting-started page was opened"
[ "$(wc -l <"$work/opened.txt")" -eq 1 ] || fail "more than one address opened: $(cat "$work/opened.txt")"
url=$(cat "$work/opened.txt")
case $url in
  file:///*) ;;
  *) fail "an address outside the machine was opened: $url" ;;
esac
path=${url#file://}
path=${path%%\?*}
path=$(printf '%b' "${path//%/\\x}")
[ -f "$path" ] || fail "the opened page $path does not exist"
echo "smoke passed in $((SECONDS - start)) s: title reached, closed with status 0, opened $url"
