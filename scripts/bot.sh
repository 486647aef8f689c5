#!/usr/bin/env bash
# The scripted player's full run: one player plays relaxed, normal, expert and extra in
# full from new games, with three seeds (one player per seed, the three side by side),
# and prints the report: per variant and level won or lost, the share of time left, the
# money before and after and what was bought. Fails on a lost level or a timed level won with less than 15 % of
# its limit left. Arguments go to the player (variants, --seed=N, --last=CL, --margin=F).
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
if [ $# -eq 0 ]; then
  # One player per seed, each in its own process and all three at once: a player's run
  # is single-threaded and the seeds share nothing. Reports are printed in seed order.
  logs=$(mktemp -d)
  trap 'rm -rf "$logs"' EXIT
  pids=()
  for seed in 1 2 3; do
    build/release/bin/bwd_bot relaxed normal expert extra --seed=$seed >"$logs/$seed" 2>&1 &
    pids+=($!)
  done
  for i in 0 1 2; do
    wait "${pids[$i]}" || status=1
    cat "$logs/$((i + 1))"
  done
else
  build/release/bin/bwd_bot "$@" || status=$?
fi
echo "== the full run took $((SECONDS - start)) s"
exit $status
