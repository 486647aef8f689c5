#!/bin/sh
# The summary of scripts/bot.sh judged on a few report lines (summary/): a level's spread
# is held over the plays from the common start when there are any, over the full runs
# otherwise; a level some seed did not play fails either way; the newcomer's pace only
# shows the spread.
#
#   sh summary_test.sh SUMMARY_AWK FIXTURE_DIR
awk_file=$1
dir=$2
failures=0
# A case: the exit status wanted, a text the summary must print, steady (1 the full pace,
# 0 the newcomer's), the summary's arguments.
check() {
  want=$1 text=$2 steady=$3
  shift 3
  out=$(awk -v steady="$steady" -f "$awk_file" "$@" 2>&1)
  got=$?
  if [ "$got" != "$want" ]; then
    echo "FAILED ($*): exit $got, not $want"; echo "$out"; failures=$((failures + 1))
  elif ! printf '%s\n' "$out" | grep -qF -- "$text"; then
    echo "FAILED ($*): no \"$text\" in"; echo "$out"; failures=$((failures + 1))
  fi
}
full="$dir/full.1 $dir/full.2 $dir/full.3"
# Normal 3.5 spreads 88 / 53 s over the full runs, each seed's from a farm of its own.
check 1 "3.5   290   170  88 53 58           74 %  1.66 SPREAD OVER 1.5" 1 $full
check 1 "slowest seed waited 40 s from 20 s for 1 CO" 1 $full
# From the one start it is steady, and so is 3.4: the run passes.
check 0 "3.5   290   170  88 53 58           74 %  53 48 47           1.13" \
  1 $full start=1 "$dir/start.1" "$dir/start.2" "$dir/start.3"
# A slow play from the start is held, and its wait is named.
check 1 "3.4   270   156  94 90 96           50 %  60 62 95           1.58 SPREAD OVER 1.5" \
  1 $full start=1 "$dir/start.1" "$dir/start.2" "$dir/start.slow"
check 1 "slowest seed waited 50 s from 30 s for 2 FE" \
  1 $full start=1 "$dir/start.1" "$dir/start.2" "$dir/start.slow"
# The same slow play, but 33 s of it idle for a feather no peacock had shed: judged less
# that time (62 s), the level is steady.
check 0 "3.4   270   156  94 90 96           50 %  60 62 95           1.03  (judged less the idle on peacocks: 60 62 62)" \
  1 $full start=1 "$dir/start.1" "$dir/start.2" "$dir/start.idle"
# At the newcomer's pace the spread is shown, not held.
check 0 "SPREAD OVER 1.5" 0 $full start=1 "$dir/start.1" "$dir/start.2" "$dir/start.slow"
# A level one seed did not play from the start fails the run.
check 1 "3.4   270   156  94 90 96           64 %  60 62              1.03 NOT PLAYED BY EVERY SEED" \
  1 $full start=1 "$dir/start.1" "$dir/start.2" "$dir/start.short"
[ $failures = 0 ]
