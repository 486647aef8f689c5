# The scripted player's full run, summed up over its seeds: read from the players' reports
# (one file per seed), per variant and level the limit, the work its orders ask for, the
# time played by each seed from a new game, the least share of the limit left, the time
# played by each seed from one common start, and the spread (the longest of those times
# over the shortest), under a level over the spread where its slowest play waited longest
# with no order line served; per variant and chapter the time bonus against the payments,
# and how many levels every seed's full run finished with 60 % or more of the clock left.
#
# The reports after the argument start=1 are the plays from the common start (seed 1's
# game kept at each level's start window, continued by every seed): the spread is judged
# over them, so that it measures the chance inside a level played from one farm, not the
# farms that each seed's history left it. A play's time is judged less the seconds its
# report says the heroine stood idle on the peacocks ("idle on peacocks": for a feather
# none had shed, or for a crop one ate), the game's own chance: a peacock's walks to eat
# and to shed are drawn at random. Without them it is taken over the full runs. Exit status 1 when a level's spread is over
# 1.5 (a stall of the player) or a level was not played by every seed (in either set);
# with -v steady=0 (the newcomer's pace, which only has to win) the spread is shown, not
# held.
#
#   awk [-v steady=0] -f scripts/bot_summary.awk SEED_REPORT... [start=1 SEED_REPORT...]
function key(v, l) { return v " " l }
function join(list, item) { return list (list == "" ? "" : " ") item }
BEGIN {
    # The seeds of each set: the report files before and after start=1.
    for (i = 1; i < ARGC; i++) {
        if (ARGV[i] ~ /^start=/) { section = 1; continue }
        if (ARGV[i] ~ /^[A-Za-z_][A-Za-z_0-9]*=/) continue
        seeds[section + 0]++
    }
    fromStart = seeds[1] > 0
}
/^  (relaxed|normal|expert|extra) [1-8]\.[1-5]: (won|LOST),/ {
    variant = $1; level = $2; sub(":", "", level)
    k = key(variant, level)
    if (!(k in seen)) { order[++n] = k; seen[k] = 1 }
    if (!(variant in variants)) { vorder[++nv] = variant; variants[variant] = 1 }
    line = $0
    won = (line ~ /: won,/)
    left = "-"
    if (match(line, /time left [0-9]+ %/)) { left = substr(line, RSTART + 10, RLENGTH - 12) + 0 }
    match(line, /of [0-9]+ s/); limit[k] = substr(line, RSTART + 3, RLENGTH - 5) + 0
    work[k] = 0
    if (match(line, /work [0-9]+ s/)) work[k] = substr(line, RSTART + 5, RLENGTH - 7) + 0
    match(line, /played [0-9]+ s/); played = substr(line, RSTART + 7, RLENGTH - 9) + 0
    # The seconds she stood idle on the peacocks (a feather none had shed, a crop one ate):
    # the game's own chance, taken out of the time the spread judges.
    idle = 0
    if (match(line, /idle on peacocks [0-9]+ s/)) idle = substr(line, RSTART + 17, RLENGTH - 19) + 0
    judged = played - idle
    waitedHere = ""
    if (match(line, /; waited [0-9]+ s from [0-9]+ s for [^(]*/))
        waitedHere = substr(line, RSTART + 2, RLENGTH - 2)
    if (left != "-" && (!(k in least) || left < least[k])) least[k] = left
    # The set judged for the spread: the common start's plays when there are any.
    s = start ? 1 : 0
    if (s == fromStart) {
        if (!(k in shortest) || judged < shortest[k]) shortest[k] = judged
        if (!(k in longest) || judged > longest[k]) { longest[k] = judged; waited[k] = waitedHere }
        judgedTimes[k] = join(judgedTimes[k], judged)
        if (idle > 0) idled[k] = 1
    }
    runs[s, k]++
    times[s, k] = join(times[s, k], played)
    if (!won) lost[s, k]++
    if (start) next
    bonus = 0; payment = 0
    if (match(line, /bonus [0-9]+ of payment [0-9]+/)) {
        split(substr(line, RSTART, RLENGTH), b, " "); bonus = b[2]; payment = b[5]
    }
    if (left != "-") {
        timed[k] = 1
        if (won && left >= 60) trophy[k]++
    }
    split(level, cl, ".")
    ck = variant " " cl[1]
    if (won) { bonusSum[ck] += bonus; paySum[ck] += payment }
}
END {
    status = 0
    for (vi = 1; vi <= nv; vi++) {
        v = vorder[vi]
        printf "\n== %s: level, limit (s), work (s), time played per seed (s), least left", v
        if (fromStart) printf ", played per seed from seed 1's start (s)"
        printf ", spread\n"
        trophies = 0; timedLevels = 0
        for (i = 1; i <= n; i++) {
            k = order[i]; split(k, p, " ")
            if (p[1] != v) continue
            spread = shortest[k] > 0 ? longest[k] / shortest[k] : 0
            flag = ""
            if (runs[0, k] < seeds[0] || runs[1, k] < seeds[1]) {
                flag = flag " NOT PLAYED BY EVERY SEED"; status = 1
            }
            if (lost[0, k]) flag = flag " LOST " lost[0, k] "x"
            if (lost[1, k]) flag = flag " LOST " lost[1, k] "x FROM THE START"
            if (spread > 1.5) { flag = flag " SPREAD OVER 1.5"; if (steady != "0") status = 1 }
            printf "  %s  %4d  %4d  %-17s  %4s", p[2], limit[k], work[k], times[0, k],
                   (k in least) ? least[k] " %" : "-"
            if (fromStart) printf "  %-17s", times[1, k]
            printf "  %.2f%s", spread, flag
            if (k in idled) printf "  (judged less the idle on peacocks: %s)", judgedTimes[k]
            printf "\n"
            # Where the slowest play waited longest, for a level over the spread.
            if (spread > 1.5 && waited[k] != "") printf "         slowest seed %s\n", waited[k]
            if (k in timed) { timedLevels++; if (trophy[k] == runs[0, k]) trophies++ }
        }
        if (timedLevels) {
            printf "  levels left with 60 %% or more by every seed: %d of %d\n", trophies, timedLevels
            printf "  time bonus against the payments, per chapter (all seeds):"
            for (c = 1; c <= 8; c++) {
                ck = v " " c
                if (paySum[ck] > 0) printf " %d: %d/%d", c, bonusSum[ck], paySum[ck]
            }
            printf "\n"
        }
    }
    exit status
}
