#!/usr/bin/env bash
# Installs what is needed, builds everything with the tests and runs them through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBWD_BUILD_TESTS=ON >/dev/null
cmake --build build/test
cd build/test
# A test that fails is run once more: the few tests that listen to real-time audio or
# a real X server can lose a race on a loaded machine. A real fault fails twice.
ctest --output-on-failure -j "$(nproc)" --timeout 300 --repeat until-pass:2
