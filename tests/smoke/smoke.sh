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

game=$1
wm_close=$2
limit=${SMOKE_SECONDS:-120}
title="Bramblewick Deza"

work=$(mktemp -d "${TMPDIR:-/tmp}/bwd-smoke-XXXXXX")
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "SMOKE FAILED: $*" >&2
  if [ -f "$work/game.log" ]; then
    echo "--- the game's output:" >&2
    tail -n 30 "$work/game.log" >&2
  fi
  [ -f "$per_user/ErrorLog.txt" ] && { echo "--- ErrorLog.txt:" >&2; cat "$per_user/ErrorLog.txt" >&2; }
  exit 1
}

# A fresh home; OpenAL Soft mixes into a wave file, so no sound device is needed.
export HOME=$work/home
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
per_user="$XDG_DATA_HOME/Corvantis Games/Bramblewick Deza/CorvantisGames"
printf '[general]\ndrivers = wave\nchannels = stereo\n[wave]\nfile = %s\n' "$work/out.wav" \
  >"$work/alsoft.conf"
export ALSOFT_CONF=$work/alsoft.conf
unset ALSOFT_DRIVERS
export LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEODRIVER=x11
# Few rasterizer threads, as for the GL tests (tests/platform_gl/xvfb.h): the suite runs
# one test a core.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

# The browser opener records the address instead of opening it.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$work/opened.txt" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"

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

"$wm_close" "$title" || fail "no window to close"
for _ in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 30 s of the close request"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
[ -f "$per_user/goodexit.dat" ] || fail "no goodexit.dat"
[ -f "$per_user/ErrorLog.txt" ] && fail "the game wrote ErrorLog.txt"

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
