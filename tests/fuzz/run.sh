#!/usr/bin/env bash
# Builds the fuzz targets with clang (build/fuzz, or the folder FUZZ_BUILD names) and
# runs each one for a bounded time.
#
#   bash tests/fuzz/run.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 5: the short run CI makes); no TARGET means every target.
# Runs start from the seed corpus in tests/fuzz/corpus/<target>/, the seeds the build
# makes in build/fuzz/fuzz_seeds/<target>/ and the regression inputs in
# tests/fuzz/regressions/<target>/; new inputs libFuzzer finds go to
# build/fuzz/corpus/<target>/ (kept between runs, never into the repository). A fault
# leaves its input in build/fuzz/faults/<target>/ and fails the script; copy the input
# into tests/fuzz/regressions/<target>/ when fixing the fault. FUZZ_JOBS sets how many
# targets run at once (default: the number of processors); FUZZ_RUNS ends a target
# early once it has run that many inputs (the long run: FUZZ_RUNS=10000000 ... 3600).
# A folder set up already (scripts/test.sh --all uses its clang build, build/checked)
# keeps its settings.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-5}
shift || true
build=${FUZZ_BUILD:-build/fuzz}

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBWD_BUILD_TESTS=OFF -DBWD_FUZZ=ON >/dev/null
fi
grep -q '^BWD_FUZZ:BOOL=ON' "$build/CMakeCache.txt" ||
  { echo "$build is not a fuzzing build (-DBWD_FUZZ=ON)" >&2; exit 2; }
cmake --build "$build" --target bwd_fuzz_all

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(grep -v '^$' "$build/fuzz_targets.txt")
fi

run_one() {
  local t=$1 seconds=$2 build=$3
  local runs=()
  [ -n "${FUZZ_RUNS:-}" ] && runs=(-runs="$FUZZ_RUNS")
  local work="$build/corpus/$t" faults="$build/faults/$t" log="$build/logs/$t.log"
  mkdir -p "$work" "$faults" "$(dirname "$log")"
  local seeds=(tests/fuzz/corpus/"$t")
  [ -d "$build/fuzz_seeds/$t" ] && seeds+=("$build/fuzz_seeds/$t")
  [ -d tests/fuzz/regressions/"$t" ] && seeds+=(tests/fuzz/regressions/"$t")
  local dict=()
  [ -f tests/fuzz/dict/"$t".dict ] && dict=(-dict=tests/fuzz/dict/"$t".dict)
  # -rss_limit_mb also bounds single allocations (-malloc_limit_mb defaults to it).
  if "$build/bin/${t}_fuzz" "$work" "${seeds[@]}" -max_total_time="$seconds" "${runs[@]}" "${dict[@]}" \
      -timeout=10 -rss_limit_mb=1024 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$faults/" >"$log" 2>&1; then
    local secs
    secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
    echo "$t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') executions in ${secs:-$seconds} s, no fault"
  else
    echo "$t: FAULT, see $log and $faults/"
    tail -n 40 "$log"
    return 1
  fi
}
export -f run_one

jobs=${FUZZ_JOBS:-$(nproc)}
printf '%s\n' "${targets[@]}" |
  xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$build"
