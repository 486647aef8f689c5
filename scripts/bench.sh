#!/usr/bin/env bash
# The benchmarks against their bounds (tests/bench/bounds.txt): builds the Release
# benchmarks as scripts/test.sh builds the tests, runs each benchmark with repetitions
# (BENCH_REPETITIONS, 3 by default; the display ones on a display of their own), prints
# every median beside its bound with the load average, and exits 1 when a bound is missed
# or a benchmark reports an error. Judge the figures on a quiet machine.
#
#   bash scripts/bench.sh
#   BENCH_ONLY=REGEX bash scripts/bench.sh    only the bounds whose line matches
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/ccache_env.sh
bounds=tests/bench/bounds.txt
programs=$(awk '!/^#/ && NF { print $1 }' "$bounds" | sort -u)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBWD_BUILD_TESTS=ON \
  -DBWD_WERROR=ON >/dev/null
# shellcheck disable=SC2086
cmake --build build/release --target $programs bwd_content

reps=${BENCH_REPETITIONS:-3}
# A value with its unit in nanoseconds ("-": as it is); a counter's value may carry an SI
# prefix (n, u, m, k, M, G), a time counter is in seconds.
to_ns() {
  awk -v v="$1" -v u="$2" 'BEGIN {
    m = 1
    n = split("n u m k M G", p, " "); split("1e-9 1e-6 1e-3 1e3 1e6 1e9", f, " ")
    for (i = 1; i <= n; ++i) if (substr(v, length(v)) == p[i]) { m = f[i]; v = substr(v, 1, length(v) - 1) }
    s = (u == "ns") ? 1 : (u == "us") ? 1e3 : (u == "ms") ? 1e6 : (u == "s") ? 1e9 : 1
    printf "%.6g\n", v * m * s
  }'
}

failed=0
declare -A outputs statuses
printf 'cores: %s; load average before: %s\n' "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
while read -r program benchmark statistic bound unit rest; do
  case "$program" in ''|'#'*) continue ;; esac
  if [ -n "${BENCH_ONLY:-}" ] && ! grep -qE "$BENCH_ONLY" <<<"$program $benchmark"; then
    continue
  fi
  display=no
  first=""
  for word in $rest; do
    case "$word" in
      xvfb) display=xvfb ;;
      after=*) first="${word#after=}|" ;;
    esac
  done
  cmd=(build/release/bin/"$program" "--benchmark_filter=^(${first}${benchmark})(/|\$)"
       "--benchmark_repetitions=$reps" --benchmark_report_aggregates_only=true
       --benchmark_color=false)
  if [ "$display" = xvfb ]; then
    # Two rasterizer threads, as the tests' own displays have (tests/platform_gl/xvfb.h).
    cmd=(env LP_NUM_THREADS="${LP_NUM_THREADS:-2}" xvfb-run -a -s "-screen 0 1280x1024x24"
         "${cmd[@]}")
  fi
  # Bounds on several figures of one benchmark read one run of it.
  key="${cmd[*]}"
  if [ -n "${outputs[$key]+set}" ]; then
    out=${outputs[$key]} status=${statuses[$key]}
  else
    status=0
    out=$("${cmd[@]}" 2>&1) || status=$?
    outputs[$key]=$out statuses[$key]=$status
  fi
  if [ "$status" -ne 0 ]; then
    printf '%-20s %-36s ERROR (exit status %s)\n' "$program" "$benchmark" "$status"
    grep -m1 'ERROR OCCURRED' <<<"$out" || true
    failed=1
    continue
  fi
  row=$(grep -E "^${benchmark}[^ ]*_median " <<<"$out" | head -n1 || true)
  # One repetition has no aggregates: its own row.
  [ -n "$row" ] || row=$(grep -E "^${benchmark}(/[^ ]*)? " <<<"$out" | head -n1 || true)
  if [ -z "$row" ]; then
    printf '%-20s %-36s ERROR (no median reported)\n' "$program" "$benchmark"
    failed=1
    continue
  fi
  if [ "$statistic" = time ]; then
    read -r _ value valueUnit _ <<<"$row"
  else
    value=$(grep -oE "${statistic}=[0-9.e+-]+[numkMG]?" <<<"$row" | head -n1 | cut -d= -f2)
    valueUnit=-
    case "$unit" in ns|us|ms|s) valueUnit=s ;; esac
  fi
  if [ -z "$value" ]; then
    printf '%-20s %-36s ERROR (no %s)\n' "$program" "$benchmark" "$statistic"
    failed=1
    continue
  fi
  got=$(to_ns "$value" "$valueUnit")
  # A bound "LOW..HIGH" is a range the figure must lie in; a plain bound is an upper one.
  low=-1e300 high=$bound
  case "$bound" in *..*) low=$(to_ns "${bound%..*}" "$unit") high=${bound#*..} ;; esac
  limit=$(to_ns "$high" "$unit")
  verdict=ok
  if awk -v g="$got" -v l="$limit" -v lo="$low" 'BEGIN { exit !(g > l || g < lo) }'; then
    verdict=MISSED
    failed=1
  fi
  printf '%-20s %-36s %-10s %10s %-2s  bound %8s %-2s  %s\n' "$program" "$benchmark" \
    "$statistic" "$value" "${valueUnit/-/}" "$bound" "${unit/-/}" "$verdict"
done <"$bounds"
printf 'load average after: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
if [ "$failed" -ne 0 ]; then echo "FAILED"; else echo "PASSED"; fi
exit "$failed"
