#!/bin/bash
# Plays the same games on two builds of sugartide-sim and says whether every game
# came out the same (its JSON without the count of frames run, which fast play is
# meant to change). Run it before landing a speed change:
#
#   tools/sim/same_games.sh OLD/sugartide-sim NEW/sugartide-sim [JOBS]
#
# Exit status: 0 every run the same, 1 a run differs (its levels are listed),
# 2 a bad command line or a run that failed to start.
set -u
if [ $# -lt 2 ] || [ ! -x "$1" ] || [ ! -x "$2" ]; then
    echo "usage: $0 OLD_SIM NEW_SIM [JOBS]" >&2
    exit 2
fi
old=$1 new=$2 jobs=${3:-4}
work=$(mktemp -d "${TMPDIR:-/tmp}/same-games.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT

# name, then the simulator's options: plain levels, later ones, every bot, both clocks.
runs=(
    "random-1-30|--levels 1-30 --strategy random --games 10"
    "random-1-30-60hz|--levels 1-30 --strategy random --games 4 --step-fps 60"
    "random-later|--levels 45,90,137,200,256,311,377,420,468,499 --strategy random --games 10"
    "greedy-1-30|--levels 1-30 --strategy greedy --games 2"
    "greedy-1-15-60hz|--levels 1-15 --strategy greedy --games 1 --step-fps 60"
    "greedy-later|--levels 45,137,256,377,499 --strategy greedy --games 2"
    "lookahead-1-15|--levels 1-15 --strategy lookahead --games 1"
    "lookahead-later|--levels 60,220,420 --strategy lookahead --games 1"
    "lookahead-later-60hz|--levels 8,130,310 --strategy lookahead --games 1 --step-fps 60"
)

status=0
for run in "${runs[@]}"; do
    name=${run%%|*}
    read -r -a args <<<"${run#*|}"
    for side in old new; do
        bin=$old
        [ "$side" = new ] && bin=$new
        # Exit 1 only says a game found a fault; the comparison still holds.
        "$bin" "${args[@]}" --jobs "$jobs" --json "$work/$side.json" >"$work/$side.log" 2>&1
        if [ ! -s "$work/$side.json" ]; then
            echo "$name: the $side build made no report (see its output below)" >&2
            tail -5 "$work/$side.log" >&2
            exit 2
        fi
    done
    if python3 - "$work/old.json" "$work/new.json" <<'PY'; then
import json, sys
def games(path):
    with open(path) as f:
        doc = json.load(f)
    for g in doc["games"]:
        g.pop("frames", None)
    return doc
a, b = games(sys.argv[1]), games(sys.argv[2])
if a == b:
    sys.exit(0)
levels = sorted({g["level"] for g, h in zip(a["games"], b["games"]) if g != h})
print("  games differ on levels", levels or "(the tables differ)")
sys.exit(1)
PY
        echo "same       $name"
    else
        echo "DIFFERENT  $name"
        status=1
    fi
done
exit $status
