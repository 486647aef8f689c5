#!/usr/bin/env bash
# The scripted player's full run: one player plays relaxed, normal, expert and extra in
# full from new games, with three seeds (one player per seed, the three side by side),
# and prints the report: per variant and level won or lost, the share of time left, the
# work asked, the time played, the bonus, the money before and after and what was bought.
# Seed 1's run keeps its game at every level's start window, and seeds 1, 2 and 3 play each
# level again from that common start (the continues side by side, `nproc` at once); then
# the summary (scripts/bot_summary.awk). Fails on a lost level (from a new game or from
# the common start), a timed level won with less than its variant's margin left (25 % of
# the limit in normal, 20 % in expert, 15 % in extra) or, at the full pace, a level whose
# longest time from the common start is over 1.5 times its shortest, each time less the
# time she stood idle on the peacocks (a feather none had shed, a crop one ate): each
# seed's full run reaches a level with a farm of its own history, the spread is to measure
# the chance inside the level, and a peacock's walks are the game's own draws
# (docs/campaign.md, "The pace measured"). Arguments go to the player
# (variants, --seed=N, --last=C.L, --margin=F, --pace=human); without --seed the three
# seeds are played and summed up: `bash scripts/bot.sh --pace=human normal` plays normal
# at a newcomer's pace, where a win of every level is enough and the common start is not
# played.
# --keep=expert plays the full runs that reach one level per chapter of expert and keeps
# the game's files at those start windows in tests/bot/games/ for the CI test
# (--keep=VARIANT-C.L for one level, --keep-in=DIR elsewhere, --keep-all-in=DIR for every
# level of a full run); --continue=DIR/VARIANT-C.L continues such a game and plays its
# level.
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
if [[ " ${args[*]} " =~ \ --(seed|keep|keep-all-in|continue)= ]]; then
  build/release/bin/bwd_bot "${args[@]}" || status=$?
else
  # The newcomer's pace has only to win; the steadiness of the times is the full pace's.
  steady=1
  [[ " ${args[*]} " == *" --pace=human "* ]] && steady=0
  # One player per seed, each in its own process and all three at once: a player's run
  # is single-threaded and the seeds share nothing. Reports are printed in seed order.
  logs=$(mktemp -d)
  trap 'rm -rf "$logs"' EXIT
  starts=$logs/starts
  pids=()
  for seed in 1 2 3; do
    keep=()
    [ $steady = 1 ] && [ $seed = 1 ] && keep=(--keep-all-in="$starts")
    build/release/bin/bwd_bot "${args[@]}" --seed=$seed "${keep[@]}" >"$logs/$seed" \
      2>"$logs/$seed.err" &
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
  from=()
  if [ $steady = 1 ]; then
    # Every level again from seed 1's game at its start window, with seeds 1, 2 and 3 (seed
    # 1's continue too: the game file does not hold all that the full run carried into the
    # level, so from chapter 3 on most continued levels play apart from the full run's):
    # each continue is a process of its own, `nproc` at once, the last chapters first
    # since they play longest.
    margin=()
    for arg in "${args[@]}"; do [[ $arg == --margin=* ]] && margin+=("$arg"); done
    games=$(cd "$starts" 2>/dev/null && ls -- *.sav | sed 's/\.sav$//' | sort -t- -k2 -r) || true
    running=0
    for game in $games; do
      for seed in 1 2 3; do
        if [ $running -ge "$(nproc)" ]; then
          wait -n || true
          running=$((running - 1))
        fi
        build/release/bin/bwd_bot --continue="$starts/$game" --seed=$seed "${margin[@]}" \
          >"$starts/$game.$seed" 2>"$starts/$game.$seed.err" &
        running=$((running + 1))
      done
    done
    wait
    for seed in 1 2 3; do
      : >"$logs/from.$seed"
      for game in $(printf '%s\n' $games | sort); do
        report=$starts/$game.$seed
        cat "$report" >>"$logs/from.$seed"
        # A continue that lost its level, kept too little or broke off fails the run.
        if ! tail -n 1 "$report" | grep -qx PASSED; then
          status=1
          echo "== $game from seed 1's start, seed $seed:"
          cat "$report"
          grep -v '^  ' "$report.err" >&2 || true
        fi
      done
    done
    from=(start=1 "$logs/from.1" "$logs/from.2" "$logs/from.3")
  fi
  awk -v steady=$steady -f scripts/bot_summary.awk "$logs/1" "$logs/2" "$logs/3" "${from[@]}" ||
    status=1
fi
echo "== the full run took $((SECONDS - start)) s"
exit $status
