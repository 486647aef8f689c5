#!/usr/bin/env bash
# Installs what is needed, builds everything with the tests and runs them through CTest.
#
#   bash scripts/test.sh              the test suite in the Release build the game is
#                                     played from (build/release, shared with
#                                     scripts/play.sh), smoke tests of the game included
#   bash scripts/test.sh --sanitize   the same suite under AddressSanitizer (with leak
#                                     detection) and UndefinedBehaviorSanitizer, built
#                                     with clang (build/checked)
#   bash scripts/test.sh --fuzz       a short bounded run of every fuzz target (from the
#                                     same clang build, build/checked)
#   bash scripts/test.sh --all        all three (what CI runs): the plain suite comes last,
#                                     so CTest's summary of it closes the output
#
# Warnings are errors here (BWD_WERROR), never in a player's build. ccache is used when
# it is installed: it only saves time, nothing depends on it.
set -euo pipefail
cd "$(dirname "$0")/.."

plain=0 sanitize=0 fuzz=0
case "${1:-}" in
  "") plain=1 ;;
  --sanitize) sanitize=1 ;;
  --fuzz) fuzz=1 ;;
  --all) plain=1 sanitize=1 fuzz=1 ;;
  *) echo "usage: $0 [--sanitize | --fuzz | --all]" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh

source scripts/ccache_env.sh

# Each stage says how long it took, so CI's log shows where its time goes.
stage_done() { echo "== $1 took $((SECONDS - stage_start)) s"; stage_start=$SECONDS; }
stage_start=$SECONDS

run_ctest() {
  # CTest starts the longest tests first once it has their times from a run in the same
  # folder (Testing/Temporary/CTestCostData.txt). A folder's first run borrows them from
  # the other folder's suite when there is one: the same tests, in the same proportions.
  local costs=Testing/Temporary/CTestCostData.txt
  if [ -n "${2:-}" ] && [ -f "$2/$costs" ] && [ ! -f "$1/$costs" ]; then
    mkdir -p "$1/Testing/Temporary" && cp "$2/$costs" "$1/$costs"
  fi
  # A test that fails is run again (TRIES in all, 2 by default): the few tests that
  # listen to real-time audio or a real X server can lose a race on a loaded machine. A
  # real fault fails every time.
  local dir=$1
  shift 2
  (cd "$dir" && ctest --output-on-failure -j "$(nproc)" --timeout 300 \
    --repeat "until-pass:${TRIES:-2}" "$@")
}

# One clang build serves both checked runs: the suite under the sanitizers and the
# libFuzzer programs (-DBWD_FUZZ implies the sanitizers). -O1 with line tables only is
# plenty for both and much less work for the compiler and the linker. The programs are
# linked with LLVM's linker (Debian's lld), several times faster than the default one
# with the sanitizers' runtimes and libFuzzer in every program.
if [ $sanitize -eq 1 ] || [ $fuzz -eq 1 ]; then
  checked_flags="-O1 -g1 -DNDEBUG"
  CC=clang CXX=clang++ cmake -S . -B build/checked -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBWD_BUILD_TESTS=ON -DBWD_FUZZ=ON -DBWD_WERROR=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$checked_flags" \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$checked_flags" -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
    >/dev/null
fi
if [ $sanitize -eq 1 ] || [ $fuzz -eq 1 ]; then
  # The sanitizers' reports name functions and lines only through llvm-symbolizer, which
  # they look for on PATH under that name alone. Debian's llvm-14 (scripts/install-deps.sh)
  # installs it under clang's version, so it is named here. Nothing depends on it: the
  # suppressions go by library names, which a report without it shows too.
  symbolizer=/usr/lib/llvm-$(clang -dumpversion | cut -d. -f1)/bin/llvm-symbolizer
  if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && ! command -v llvm-symbolizer >/dev/null &&
    [ -x "$symbolizer" ]; then
    export ASAN_SYMBOLIZER_PATH=$symbolizer
  fi
fi
if [ $sanitize -eq 1 ]; then
  echo "== Test suite under AddressSanitizer and UndefinedBehaviorSanitizer (build/checked)"
  cmake --build build/checked
  stage_done "the clang build (build/checked)"
  # The long on-screen cases marked plain_only run in the plain suite only (docs/ci.md).
  # In a locale that is not UTF-8 (a bare environment without LANG is in C) clang 14's
  # LeakSanitizer crashed now and then in its check at exit of the display tests
  # ("Tracer caught signal 11", scanning the thread-local block of libLLVM, which Mesa's
  # software renderer loads); in C.UTF-8, which glibc always has, it is much rarer but
  # still seen (two display tests in one run of 1761, 19 Dec 2026, each passing at once
  # when run again), so the sanitizer suite gives a failing test three tries.
  (
    if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then export LC_ALL=C.UTF-8; fi
    TRIES=3 run_ctest build/checked build/release -LE plain_only
  )
  stage_done "the suite under the sanitizers"
fi
if [ $fuzz -eq 1 ]; then
  echo "== Short run of every fuzz target (build/checked)"
  FUZZ_BUILD=build/checked bash tests/fuzz/run.sh
  stage_done "the fuzz run"
fi
if [ $plain -eq 1 ]; then
  if [ $sanitize -eq 1 ] || [ $fuzz -eq 1 ]; then echo "== Test suite (build/release)"; fi
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBWD_BUILD_TESTS=ON \
    -DBWD_WERROR=ON >/dev/null
  cmake --build build/release
  stage_done "the Release build (build/release)"
  run_ctest build/release build/checked
  stage_done "the suite"
fi
