# Sourced by the smoke scripts: the game's surroundings as on a player's machine.

# The game's window, by its name.
title="Bramblewick Deza"

# smoke_work NAME: a temporary folder, `work`, removed at exit together with the game
# (game_pid) and the X server (xvfb_pid) when they are still running then.
smoke_work() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/bwd-$1-XXXXXX")
  xvfb_pid="" game_pid=""
  trap smoke_cleanup EXIT
}
# fail MESSAGE: what failed, after the script's `fail_label`, with the end of the game's
# output (work/game*.log) and its error log; ends the script.
fail() {
  echo "${fail_label:-SMOKE} FAILED: $*" >&2
  for log in "$work"/game*.log; do
    [ -f "$log" ] && { echo "--- $(basename "$log"):" >&2; tail -n 30 "$log" >&2; }
  done
  [ -f "${per_user:-}/ErrorLog.txt" ] && { echo "--- ErrorLog.txt:" >&2; cat "$per_user/ErrorLog.txt" >&2; }
  exit 1
}
# close_cleanly WM_CLOSE: the window's close request (through the bwd_wm_close helper)
# must end the game within 30 s with status 0, goodexit.dat and no ErrorLog.txt.
close_cleanly() {
  "$1" "$title" || fail "no window to close"
  for _ in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 30 s of the close request"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "exit status $status"
  [ -f "$per_user/goodexit.dat" ] || fail "no goodexit.dat"
  [ -f "$per_user/ErrorLog.txt" ] && fail "the game wrote ErrorLog.txt"
  return 0
}
smoke_cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}

# fresh_home WORK: an empty home with its XDG folders in WORK; sets per_user, the game's
# per-user folder in it.
fresh_home() {
  export HOME=$1/home
  export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
  export XDG_RUNTIME_DIR=$1/run
  mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  per_user="$XDG_DATA_HOME/Corvantis Games/Bramblewick Deza/CorvantisGames"
}

# private_display WORK: a private Xvfb on a free display, drawn by Mesa's software
# renderer; sets DISPLAY and xvfb_pid, fails when the server did not start.
private_display() {
  export LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEODRIVER=x11
  # Few rasterizer threads, as for the GL tests (tests/platform_gl/xvfb.h): the suite runs
  # one test a core.
  export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
  exec 3>"$1/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
  [ -s "$1/display" ] || return 1
  export DISPLAY=":$(head -n 1 "$1/display")"
}
