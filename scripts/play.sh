#!/usr/bin/env bash
# Installs what is needed, builds the game (Release, build/release) and starts it; any
# arguments go to the game. The folder is the one scripts/test.sh runs the suite in, so
# a tested checkout starts at once; a second start rebuilds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build/release
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBWD_BUILD_TESTS=OFF >/dev/null
fi
# Only the game and its data: the tests of a folder the suite set up are not needed to
# play. A folder set up by the tests treats warnings as errors; should a new compiler
# warn, the game is built again without that.
if ! cmake --build "$build" --target bramblewick-deza; then
  grep -q '^BWD_WERROR:BOOL=ON' "$build/CMakeCache.txt" || exit 1
  echo "The build stopped on a compiler warning; building again without -Werror." >&2
  cmake "$build" -DBWD_WERROR=OFF >/dev/null
  cmake --build "$build" --target bramblewick-deza
fi
exec "$build/bin/bramblewick-deza" "$@"
