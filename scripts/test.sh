#!/usr/bin/env bash
# Installs what is needed, builds everything with the tests and runs them through CTest.
#
#   bash scripts/test.sh              the test suite (build/test)
#   bash scripts/test.sh --sanitize   the same suite under AddressSanitizer (with leak
#                                     detection) and UndefinedBehaviorSanitizer (build/asan)
#   bash scripts/test.sh --fuzz       a short bounded run of every fuzz target (build/fuzz)
#   bash scripts/test.sh --all        all three (what CI runs): the plain suite comes last,
#                                     so CTest's summary of it closes the output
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

# build folder, then extra CMake options
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBWD_BUILD_TESTS=ON "$@" \
    >/dev/null
  cmake --build "$dir"
  # A test that fails is run once more: the few tests that listen to real-time audio or
  # a real X server can lose a race on a loaded machine. A real fault fails twice.
  (cd "$dir" && ctest --output-on-failure -j "$(nproc)" --timeout 300 --repeat until-pass:2)
}

# The checked builds keep only line tables of the debugging information: enough for
# every report, and much less for the compiler and the linker to write.
checked_flags="-O2 -g1 -DNDEBUG"

if [ $sanitize -eq 1 ]; then
  echo "== Test suite under AddressSanitizer and UndefinedBehaviorSanitizer (build/asan)"
  run_suite build/asan -DBWD_SANITIZE=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$checked_flags" \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$checked_flags"
fi
if [ $fuzz -eq 1 ]; then
  echo "== Short run of every fuzz target (build/fuzz)"
  # Five seconds a target need no more than clang's -O1 (whose warnings are those of -O2).
  fuzz_flags="-O1 -g1 -DNDEBUG"
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBWD_BUILD_TESTS=OFF -DBWD_FUZZ=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$fuzz_flags" \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$fuzz_flags" >/dev/null
  bash tests/fuzz/run.sh
fi
if [ $plain -eq 1 ]; then
  if [ $sanitize -eq 1 ] || [ $fuzz -eq 1 ]; then echo "== Test suite (build/test)"; fi
  run_suite build/test
fi
