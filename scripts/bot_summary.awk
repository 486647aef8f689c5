# The scripted player's full run, summed up over its seeds: read from the players' reports
# (one file per seed), per variant and level the limit, the work its orders ask for, the
# time played by each seed, the least share of the limit left and the spread (the longest
# time over the shortest), under a level over the spread where its slowest seed waited
# longest with no order line served; per variant and chapter the time bonus against the
# payments, and how many levels left 60 % of the clock or more. Exit status 1 when a
# level's spread is over 1.5 (a stall of the player) or a level was not played by every
# seed; with -v steady=0 (the newcomer's pace, which only has to win) the spread is shown,
# not held.
#
#   awk [-v steady=0] -f scripts/bot_summary.awk SEED_REPORT...
function key(v, l) { return v " " l }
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
    bonus = 0; payment = 0
    if (match(line, /bonus [0-9]+ of payment [0-9]+/)) {
        split(substr(line, RSTART, RLENGTH), b, " "); bonus = b[2]; payment = b[5]
    }
    runs[k]++
    times[k] = times[k] (times[k] == "" ? "" : " ") played
    if (!won) lost[k]++
    if (!(k in shortest) || played < shortest[k]) shortest[k] = played
    if (!(k in longest) || played > longest[k]) {
        longest[k] = played
        waited[k] = ""
        if (match(line, /; waited [0-9]+ s from [0-9]+ s for [^(]*/))
            waited[k] = substr(line, RSTART + 2, RLENGTH - 2)
    }
    if (left != "-") {
        if (!(k in least) || left < least[k]) least[k] = left
        if (won && left >= 60) trophy[k]++
    }
    split(level, cl, ".")
    ck = variant " " cl[1]
    if (won) { bonusSum[ck] += bonus; paySum[ck] += payment }
}
END {
    status = 0
    seeds = ARGC - 1
    for (vi = 1; vi <= nv; vi++) {
        v = vorder[vi]
        printf "\n== %s: level, limit (s), work (s), time played per seed (s), least left, spread\n", v
        trophies = 0; timed = 0
        for (i = 1; i <= n; i++) {
            k = order[i]; split(k, p, " ")
            if (p[1] != v) continue
            spread = shortest[k] > 0 ? longest[k] / shortest[k] : 0
            flag = ""
            if (runs[k] < seeds) { flag = flag " NOT PLAYED BY EVERY SEED"; status = 1 }
            if (lost[k]) flag = flag " LOST " lost[k] "x"
            if (spread > 1.5) { flag = flag " SPREAD OVER 1.5"; if (steady != "0") status = 1 }
            printf "  %s  %4d  %4d  %-17s  %4s  %.2f%s\n", p[2], limit[k], work[k], times[k],
                   (k in least) ? least[k] " %" : "-", spread, flag
            # Where the slowest seed waited longest, for a level over the spread.
            if (spread > 1.5 && waited[k] != "") printf "         slowest seed %s\n", waited[k]
            if (k in least) { timed++; if (trophy[k] == runs[k]) trophies++ }
        }
        if (timed) {
            printf "  levels left with 60 %% or more by every seed: %d of %d\n", trophies, timed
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
