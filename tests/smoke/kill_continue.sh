#!/usr/bin/env bash
# The built game killed mid-play and started again, as a player's machine might do it: a
# private Xvfb, a fresh home holding a kept game (normal 6.4) and settings that name its
# player. Continue on the title is clicked until the level's start window saves the
# player file, the heroine is sent across the farm, and the game is killed with SIGKILL.
# A fresh start must come to the title and Continue into the level again (its start
# window saves once more), with no ErrorLog.txt, no unfinished save left in the profile
# folder, and a clean end through the close request. With ImageMagick's import on PATH
# the screen is kept before the kill and after the continue, in SHOTS (if set).
#
#   bash tests/smoke/kill_continue.sh GAME WM_CLOSE KEPT_GAMES
#
# KEPT_GAMES is tests/bot/games. Each wait is bounded by KILL_SECONDS (default 120).
set -euo pipefail
source "$(dirname "$0")/fresh_home.sh"

game=$1
wm_close=$2
kept=$3
limit=${KILL_SECONDS:-120}
smoke_work kill
fail_label=KILL-CONTINUE
command -v xdotool >/dev/null || fail "xdotool is not installed"

fresh_home "$work"
profiles="$per_user/profiles"
mkdir -p "$profiles"
cp "$kept/normal-6.4.dat" "$profiles/Bot.dat"
cp "$kept/normal-6.4.sav" "$profiles/Bot_n.sav"
# The player named in the settings: the title needs no chooser.
printf 'FULL SCREEN=0\r\nPROFILE NAME=Bot\r\n' >"$per_user/bramblewick-deza.ini"
export ALSOFT_DRIVERS=null
private_display "$work" || fail "Xvfb did not start"

shot() {
  if [ -n "${SHOTS:-}" ] && command -v import >/dev/null; then
    mkdir -p "$SHOTS"
    import -window root "$SHOTS/$1.png" 2>/dev/null || true
  fi
}
saved() { stat -c %y "$profiles/Bot.dat"; }
window() { xdotool search --name "^$title\$" 2>/dev/null | head -n 1 || true; }
click() {
  local w
  w=$(window)
  [ -n "$w" ] && xdotool mousemove --window "$w" "$1" "$2" click 1 2>/dev/null || true
}
# Continue (the title's button, its menu down) until the level's start window has saved.
continue_level() {
  local before start=$SECONDS
  before=$(saved)
  while [ "$(saved)" = "$before" ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its level ($1)"
    [ -f "$per_user/ErrorLog.txt" ] && fail "the game wrote ErrorLog.txt ($1)"
    [ $((SECONDS - start)) -lt "$limit" ] || fail "Continue led to no level within $limit s ($1)"
    click 697 392
    sleep 1
  done
  echo "$1: the level's start saved $((SECONDS - start)) s after the title came up"
}

"$game" >"$work/game1.log" 2>&1 &
game_pid=$!
continue_level "first start"
sleep 3
click 512 500 # the start window's Start
sleep 1
click 300 420 # a field: the heroine walks
sleep 3
shot before-kill
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""

"$game" >"$work/game2.log" 2>&1 &
game_pid=$!
continue_level "after the kill"
sleep 3
shot continued
leftover=$(find "$profiles" -name '.*.tmp-*' | head -n 1)
[ -z "$leftover" ] || fail "an unfinished save is left: $leftover"
[ -f "$profiles/Bot_n.sav" ] || fail "the game file is gone"

close_cleanly "$wm_close"
echo "killed mid-play and continued: passed"
