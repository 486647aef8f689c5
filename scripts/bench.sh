#!/usr/bin/env bash
# The benchmarks against their regression bounds and their goals (tests/bench/bounds.txt):
# builds the Release benchmarks as scripts/test.sh builds the tests, runs each benchmark
# with repetitions (BENCH_REPETITIONS; by default 5, the long ones 3; the display ones on
# a display of their own) and prints each figure beside its bound or goal, with the load average
# before and after the benchmark's run. A figure is the median of the repetitions; one
# judged against a reference measured in the same run ("per=REF", the reference's
# repetitions interleaved with the benchmark's in the same process) is the quotient of
# the two fastest repetitions. Exits 1 when a regression bound is missed or a benchmark
# reports an error; a goal is printed as met or not met and fails nothing.
#
#   bash scripts/bench.sh
#   BENCH_ONLY=REGEX bash scripts/bench.sh    only the lines whose program and benchmark match
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/ccache_env.sh
bounds=tests/bench/bounds.txt
programs=$(awk '!/^#/ && NF { print $2 }' "$bounds" | sort -u)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBWD_BUILD_TESTS=ON \
  -DBWD_WERROR=ON >/dev/null
# shellcheck disable=SC2086
cmake --build build/release --target $programs bwd_content

load() { cut -d' ' -f1 /proc/loadavg; }
# A value with its unit in nanoseconds ("-": as it is); a counter's value may carry an SI
# prefix (n, u, m, k, M, G).
to_ns() {
  awk -v v="$1" -v u="$2" 'BEGIN {
    m = 1
    n = split("n u m k M G", p, " "); split("1e-9 1e-6 1e-3 1e3 1e6 1e9", f, " ")
    for (i = 1; i <= n; ++i) if (substr(v, length(v)) == p[i]) { m = f[i]; v = substr(v, 1, length(v) - 1) }
    s = (u == "ns") ? 1 : (u == "us") ? 1e3 : (u == "ms") ? 1e6 : (u == "s") ? 1e9 : 1
    printf "%.6g\n", v * m * s
  }'
}
# The unit a counter is in when it is a time: named for it (_us, _ms, _ns), else seconds.
counter_unit() {
  case "$1" in *_us|*_us_*) echo us ;; *_ms|*_ms_*) echo ms ;; *_ns|*_ns_*) echo ns ;; *) echo s ;; esac
}

# Every line of a benchmark reads one run of it: the references of all its lines are run
# with it, interleaved, and it runs on a display, or as a long one, when any of its lines
# says so.
declare -A refs displays longs
while read -r kind program benchmark _ _ _ rest; do
  case "$kind" in ''|'#'*) continue ;; esac
  for word in $rest; do
    case "$word" in
      xvfb) displays["$program $benchmark"]=1 ;;
      long) longs["$program $benchmark"]=1 ;;
      per=*) refs["$program $benchmark"]="${refs["$program $benchmark"]:-}|${word#per=}" ;;
    esac
  done
done <"$bounds"

declare -A outputs statuses loads
# Runs the benchmark (once for all its lines) into out, status and runLoad.
run_benchmark() {
  local program=$1 benchmark=$2 key="$1 $2"
  if [ -z "${outputs[$key]+set}" ]; then
    local extra=${refs[$key]:-} r=${BENCH_REPETITIONS:-5}
    [ -z "${longs[$key]:-}" ] || r=${BENCH_REPETITIONS:-3}
    local cmd=(build/release/bin/"$program" "--benchmark_filter=^(${benchmark}${extra})(/|\$)"
               "--benchmark_repetitions=$r" --benchmark_color=false)
    [ -z "$extra" ] || cmd+=(--benchmark_enable_random_interleaving=true)
    if [ -n "${displays[$key]:-}" ]; then
      # Two rasterizer threads, as the tests' own displays have (tests/platform_gl/xvfb.h).
      cmd=(env LP_NUM_THREADS="${LP_NUM_THREADS:-2}" xvfb-run -a -s "-screen 0 1280x1024x24"
           "${cmd[@]}")
    fi
    local before s=0 o
    before=$(load)
    o=$("${cmd[@]}" 2>&1) || s=$?
    outputs[$key]=$o statuses[$key]=$s loads[$key]="load $before..$(load)"
  fi
  out=${outputs[$key]} status=${statuses[$key]} runLoad=${loads[$key]}
}
# A statistic of one benchmark in out, in nanoseconds for a time ("-": a counter's own
# number): the median of its repetitions, or with "min" their least; empty when it is not
# there.
figure_of() {
  local benchmark=$1 statistic=$2 unit=$3 which=${4:-median} rows row value valueUnit
  local values=()
  # Its repetitions' own rows (not the aggregates'); one repetition has only that row.
  rows=$(awk -v b="$benchmark" '$1 == b || (index($1, b "/") == 1 && $1 !~ /_(mean|median|stddev|cv)$/)' <<<"$out")
  while read -r row; do
    [ -n "$row" ] || continue
    if [ "$statistic" = time ]; then
      read -r _ value valueUnit _ <<<"$row"
    else
      value=$(grep -oE "(^| )${statistic}=[0-9.e+-]+[numkMG]?" <<<"$row" | head -n1 | cut -d= -f2)
      valueUnit=-
      case "$unit" in ns|us|ms|s|x) valueUnit=$(counter_unit "$statistic") ;; esac
    fi
    [ -n "$value" ] && values+=("$(to_ns "$value" "$valueUnit")")
  done <<<"$rows"
  [ "${#values[@]}" -gt 0 ] || return 0
  printf '%s\n' "${values[@]}" | sort -g | awk -v w="$which" '{ v[NR] = $1 } END {
    if (w == "min") print v[1]; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# "12.3 us" for nanoseconds.
show_ns() {
  awk -v n="$1" 'BEGIN {
    if (n >= 1e9) printf "%.3g s", n / 1e9; else if (n >= 1e6) printf "%.3g ms", n / 1e6
    else if (n >= 1e3) printf "%.3g us", n / 1e3; else printf "%.3g ns", n }'
}

failed=0
missedGoals=()
printf 'cores: %s; load average before: %s; repetitions: %s\n' "$(nproc)" \
  "$(cut -d' ' -f1-3 /proc/loadavg)" "${BENCH_REPETITIONS:-5, the long ones 3}"
while read -r kind program benchmark statistic limit unit rest; do
  case "$kind" in ''|'#'*) continue ;; esac
  if [ -n "${BENCH_ONLY:-}" ] && ! grep -qE "$BENCH_ONLY" <<<"$program $benchmark"; then
    continue
  fi
  ref=""
  for word in $rest; do case "$word" in per=*) ref=${word#per=} ;; esac; done
  name="$program $benchmark $statistic"
  run_benchmark "$program" "$benchmark"
  if [ "$status" -ne 0 ]; then
    printf '%-5s %-58s ERROR (exit status %s)\n' "$kind" "$name" "$status"
    grep -m1 'ERROR OCCURRED' <<<"$out" || true
    failed=1
    continue
  fi
  which=median
  [ -z "$ref" ] || which=min
  got=$(figure_of "$benchmark" "$statistic" "$unit" "$which")
  if [ -z "$got" ]; then
    printf '%-5s %-58s ERROR (no %s reported)\n' "$kind" "$name" "$statistic"
    failed=1
    continue
  fi
  if [ -n "$ref" ]; then
    base=$(figure_of "$ref" time ns min)
    if [ -z "$base" ]; then
      printf '%-5s %-58s ERROR (no %s reported)\n' "$kind" "$name" "$ref"
      failed=1
      continue
    fi
    figure=$(awk -v g="$got" -v b="$base" 'BEGIN { printf "%.4g", g / b }')
    shown="${figure} x  ($(show_ns "$got") / $ref $(show_ns "$base"))"
    got=$figure low=-1e300 high=$limit
  else
    case "$unit" in ns|us|ms|s) shown=$(show_ns "$got") ;; *) shown=$(awk -v g="$got" 'BEGIN { printf "%.4g", g }') ;; esac
    # A limit "LOW..HIGH" is a range the figure must lie in; a plain one is an upper one.
    low=-1e300 high=$limit
    case "$limit" in *..*) low=$(to_ns "${limit%..*}" "$unit") high=${limit#*..} ;; esac
    high=$(to_ns "$high" "$unit")
  fi
  inside=yes
  awk -v g="$got" -v h="$high" -v l="$low" 'BEGIN { exit !(g > h || g < l) }' && inside=no
  case "$kind" in
    bound) verdict=ok; [ "$inside" = yes ] || { verdict=REGRESSED; failed=1; } ;;
    goal) verdict=met; [ "$inside" = yes ] || { verdict="not met"; missedGoals+=("$name: $shown against $limit ${unit/-/}"); } ;;
    *) printf '%-5s %-58s ERROR (a line is a bound or a goal)\n' "$kind" "$name"; failed=1; continue ;;
  esac
  printf '%-5s %-58s %-44s %-5s %-9s %-8s %s\n' "$kind" "$name" "$shown" "$kind" \
    "$limit ${unit/-/}" "$verdict" "$runLoad"
done <"$bounds"
printf 'load average after: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
if [ "${#missedGoals[@]}" -gt 0 ]; then
  echo "goals not met (they fail nothing):"
  printf '  %s\n' "${missedGoals[@]}"
fi
if [ "$failed" -ne 0 ]; then echo "FAILED"; else echo "PASSED"; fi
exit "$failed"
