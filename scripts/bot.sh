#!/usr/bin/env bash
# The scripted player's full run: one player plays relaxed, normal, expert and extra in
# full from new games, with three seeds (one player per seed, the three side by side),
# and prints the report: per variant and level won or lost, the share of time left, the
# work asked, the time played, the bonus, the money before and after and what was bought;
# then the summary over the seeds (scripts/bot_summary.awk). Fails on a lost level, a
# timed level won with less than its variant's margin left (25 % of the limit in normal,
# 20 % in expert, 15 % in extra) or, at the full pace, a level whose longest time is over
# 1.5 times its shortest. Arguments go to the player (variants, --seed=N, --last=C.L, --margin=F,
# --pace=human); without --seed the three seeds are played and summed up:
# `bash scripts/bot.sh --pace=human normal` plays normal at a newcomer's pace, where a
# win of every level is enough.
# --keep=expert plays the full runs that reach one level per chapter of expert and keeps
# the game's files at those start windows in tests/bot/games/ for the CI test
# (--keep=VARIANT-C.L for one level, --keep-in=DIR elsewhere); --continue=DIR/VARIANT-C.L
# continues such a game and plays its level.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
fi
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBWD_BUILD_TESTS=ON \
  -DBWD_WERROR=ON >/dev/null
cmake --build build/release --target bwd_bot
start=$SECONDS
status=0
args=("$@")
[ $# -eq 0 ] && args=(relaxed normal expert extra)
# Seeds, kept games and continued games are the player's own business; otherwise the
# three seeds are played side by side and summed up.
if [[ " ${args[*]} " =~ \ --(seed|keep|continue)= ]]; then
  build/release/bin/bwd_bot "${args[@]}" || status=$?
else
  # One player per seed, each in its own process and all three at once: a player's run
  # is single-threaded and the seeds share nothing. Reports are printed in seed order,
  # then the summary over the seeds (scripts/bot_summary.awk).
  logs=$(mktemp -d)
  trap 'rm -rf "$logs"' EXIT
  pids=()
  for seed in 1 2 3; do
    build/release/bin/bwd_bot "${args[@]}" --seed=$seed >"$logs/$seed" 2>"$logs/$seed.err" &
    pids+=($!)
  done
  for i in 0 1 2; do
    if ! wait "${pids[$i]}"; then
      status=1
      # The player's own messages (a bad option, a broken run) are shown with its report.
      grep -v '^  ' "$logs/$((i + 1)).err" >&2 || true
    fi
    cat "$logs/$((i + 1))"
  done
  # The newcomer's pace has only to win; the steadiness of the times is the full pace's.
  steady=1
  [[ " ${args[*]} " == *" --pace=human "* ]] && steady=0
  awk -v steady=$steady -f scripts/bot_summary.awk "$logs/1" "$logs/2" "$logs/3" || status=1
fi
echo "== the full run took $((SECONDS - start)) s"
exit $status
