#!/usr/bin/env python3
"""The level designer: makes levels from templates, has the bot measure them,
sets their moves and star scores from what it measured, and pins them.

    tools/levels/level_designer.py tune --levels 16-500 --build build/release --jobs 6
    tools/levels/level_designer.py report --build build/release --png docs/levels/curve.png
    tools/levels/level_designer.py check --build build/release         # the short form ./test runs
    tools/levels/level_designer.py rebudget --from run.json --levels 40-60   # new moves from a sim run

tune: for each level not yet pinned, draws it from its template (recipes.py)
with a generous move budget, checks it with sugartide-levelcheck, lets the
lookahead bot play it (--calibrate games), and takes as its moves the budget at
which the bot's share of wins meets the level's target on the curve (curve.py).
A level the bot cannot win, or whose games go wrong, is drawn again with the
next variant. Then the tuned levels are played again with fresh seeds
(--games); the star scores come from the scores of those wins (one star for
any win, two for the median, three for the best fifth) and the measured win
rate is recorded. The level file goes to assets/Resources/Levels and its record
to tools/levels/curve.json: from then on the level is pinned, and tune leaves it
alone unless named with --retune.

report: the whole curve, target against measured, as a table and a PNG, from
the records (or, with --play, from a new run of the bot).

check: plays a sample of levels a few games each and fails when one strays
from its target by more than the short band, or is never won.

rebudget: new moves and star scores for pinned levels off their target, from a
sugartide-sim --json of the bot's games on the level files as they are (the
budget at which its wins meet the target); fresh games then measure them.
Nothing but the moves and the star scores of a level file changes.
"""

import argparse
import copy
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True

import curve
import curve_plot
import make_levels
import recipes

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
LEVELS_DIR = os.path.join(ASSETS, "Resources", "Levels")
RECORD = os.path.join(HERE, "curve.json")
STRATEGY = "lookahead"  # the strongest bot: the curve is its share of wins
# The first levels keep the budgets and star scores they were made with: the
# tutorial is written for them (and tests read them); the bot only measures them.
HANDMADE_UNTIL = 7
MIN_MOVES = 16  # fewer feels stingy to a player, whatever the bot manages
CHECK_SAMPLE = [1, 3, 8, 14, 27, 61, 99, 150, 222, 300, 377, 451, 498]


def parse_levels(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out += range(int(a), int(b) + 1)
        elif part:
            out.append(int(part))
    return sorted(set(out))


def load_record():
    if not os.path.exists(RECORD):
        return {}
    with open(RECORD) as f:
        return {int(k): v for k, v in json.load(f)["levels"].items()}


def save_record(record):
    data = {"strategy": STRATEGY, "about": "per level: the target win rate, the bot's measured one and how it "
            "was measured; a level listed here is pinned",
            "levels": {str(k): record[k] for k in sorted(record)}}
    tmp = RECORD + ".tmp"
    with open(tmp, "w") as f:
        json.dump(data, f, indent=1, sort_keys=True)
        f.write("\n")
    os.replace(tmp, RECORD)


def write_level(level, folder):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, f"{level.number}.json"), "w") as f:
        f.write(make_levels.dump_map(level.tiled_map(), level.width))


class Tools:
    def __init__(self, build, jobs):
        self.sim = os.path.join(build, "tools", "sim", "sugartide-sim")
        self.check = os.path.join(build, "tools", "levelcheck", "sugartide-levelcheck")
        self.generated = os.path.join(build, "generated", "Resources")
        self.jobs = jobs
        for p in (self.sim, self.check):
            if not os.access(p, os.X_OK):
                sys.exit(f"level_designer: {p} is missing; build the {build} tree first")

    def env(self, work=None):
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        roots = ([os.path.join(work, "Resources")] if work else []) + [os.path.join(ASSETS, "Resources"),
                                                                      self.generated]
        env["SUGARTIDE_RESOURCES"] = ":".join(roots)
        return env

    def levelcheck(self, folder):
        r = subprocess.run([self.check, folder], capture_output=True, text=True)
        faults = {}
        for line in r.stdout.splitlines():
            name = line.split(":", 1)[0]
            if name.endswith(".json"):
                faults.setdefault(int(os.path.basename(name)[:-5]), []).append(line)
        return faults

    def play(self, levels, games, seed, work=None):
        """{level: [game, ...]} from the bot."""
        if not levels:
            return {}
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "run.json")
            cmd = [self.sim, "--levels", ",".join(str(n) for n in levels), "--strategy", STRATEGY, "--games",
                   str(games), "--seed", str(seed), "--jobs", str(self.jobs), "--json", out]
            r = subprocess.run(cmd, env=self.env(work), capture_output=True, text=True)
            if not os.path.exists(out):
                sys.exit(f"level_designer: the simulator failed:\n{r.stdout}\n{r.stderr}")
            with open(out) as f:
                games_played = json.load(f)["games"]
        by_level = {}
        for g in games_played:
            by_level.setdefault(g["level"], []).append(g)
        return by_level


def moves_for(games, budget, want):
    """The smallest budget at which at least `want` of the games are won, or None."""
    used = sorted(budget - g["moves_left"] for g in games if g["won"] and not g["stuck"] and not g["faults"])
    need = max(1, math.ceil(want * len(games) - 1e-9))
    if len(used) < need:
        return None
    return max(5, used[need - 1])


def star_scores(games):
    scores = sorted(g["score"] for g in games if g["won"])
    if not scores:
        return None

    def q(f):
        return scores[min(len(scores) - 1, int(f * len(scores)))]

    one = max(100, scores[0] // 2 // 50 * 50)
    two = max(one + 50, q(0.5) // 50 * 50)
    three = max(two + 50, q(0.8) // 50 * 50)
    return one, two, three


def healthy(games):
    return all(not g["stuck"] and not g["faults"] for g in games)


def cmd_tune(args):
    tools = Tools(args.build, args.jobs)
    record = load_record()
    levels = parse_levels(args.levels)
    retune = set(parse_levels(args.retune)) if args.retune else set()
    todo = []
    for n in levels:
        path = os.path.join(LEVELS_DIR, f"{n}.json")
        if n in record and n not in retune:
            continue  # pinned
        if os.path.exists(path) and n not in record and not args.force and n not in retune:
            print(f"level {n}: {path} exists and has no record; not overwritten (use --force)")
            continue
        todo.append(n)
    if not todo:
        print("nothing to tune: every level asked for is pinned")
        return 0
    work = tempfile.mkdtemp(prefix="levels-")
    folder = os.path.join(work, "Resources", "Levels")
    variant = {n: record.get(n, {}).get("variant", 0) for n in todo}
    scale = {n: record.get(n, {}).get("scale", 1.0) for n in todo}
    if args.source:
        # Games the bot played on the levels as they are: one that it wins on
        # the curve in fewer than MIN_MOVES is drawn bigger from the start.
        with open(args.source) as f:
            for n, games in games_by_level(json.load(f)["games"]).items():
                if n not in scale or not os.path.exists(os.path.join(LEVELS_DIR, f"{n}.json")):
                    continue
                budget = int(level_properties(read_level(n))["moves"])
                moves = moves_for(games, budget, curve.target(n)) if healthy(games) else None
                if moves is not None and moves < MIN_MOVES and n > 15:
                    scale[n] *= min(2.5, 1.2 * MIN_MOVES / max(1, moves))
    tuned = {}
    for n in [n for n in todo if n <= HANDMADE_UNTIL]:
        tuned[n] = recipes.design(n)
    pending = [n for n in todo if n > HANDMADE_UNTIL]
    for attempt in range(args.attempts):
        if not pending:
            break
        drafts = {}
        shutil.rmtree(folder, ignore_errors=True)
        for n in pending:
            level = recipes.design(n, variant[n], scale[n])
            guess = level.moves
            # Generous, and more so each time the bot fell short.
            level.moves = min(120, max(30, int(guess * 2.2 * 1.5 ** attempt)))
            drafts[n] = (level, level.moves)
            write_level(level, folder)
        faults = tools.levelcheck(folder)
        for n, lines in faults.items():
            if n in drafts:
                print("\n".join(lines))
        faults = {n: f for n, f in faults.items() if n in drafts}
        runnable = [n for n in pending if n not in faults]
        print(f"calibrating {len(runnable)} level(s), {args.calibrate} games each (attempt {attempt + 1})",
              flush=True)
        played = tools.play(runnable, args.calibrate, 1, work)
        again = [n for n in pending if n in faults]
        retry = []
        for n in runnable:
            games = played.get(n, [])
            level, budget = drafts[n]
            moves = moves_for(games, budget, curve.target(n)) if healthy(games) else None
            if moves is None and healthy(games) and attempt + 1 == args.attempts:
                # The last try: as many wins as the bot manages, short of the target.
                wins = sum(g["won"] for g in games)
                moves = moves_for(games, budget, wins / len(games)) if wins else None
            if moves is None:
                again.append(n)
                continue
            if moves < MIN_MOVES and n > 15 and attempt + 1 < args.attempts:
                # Over in a handful of moves: ask for more rather than give fewer moves.
                scale[n] *= min(2.5, 1.2 * MIN_MOVES / max(1, moves))
                retry.append(n)
                continue
            # The hand-made levels keep a player's budget even where the bot needs few.
            level.moves = max(moves, MIN_MOVES) if n <= 15 else moves
            tuned[n] = level
        for n in again:
            variant[n] += 1
        pending = again + retry
    for n in pending:
        print(f"level {n}: no variant the bot wins often enough; left as it was")
    # Measure the tuned levels with fresh seeds and take the star scores from their wins.
    shutil.rmtree(folder, ignore_errors=True)
    for level in tuned.values():
        write_level(level, folder)
    print(f"measuring {len(tuned)} level(s), {args.games} games each", flush=True)
    played = tools.play(sorted(tuned), args.games, args.seed, work)
    for n, level in sorted(tuned.items()):
        games = played.get(n, [])
        stars = star_scores(games)
        if not games or stars is None or not healthy(games):
            print(f"level {n}: not won in the measuring run; left as it was")
            continue
        if n > HANDMADE_UNTIL:
            level.stars = stars
        stars = level.stars
        write_level(level, LEVELS_DIR)
        wins = sum(g["won"] for g in games)
        record[n] = {"target": curve.target(n), "measured": round(wins / len(games), 3), "games": len(games),
                     "seed": args.seed, "moves": level.moves, "variant": variant[n], "scale": round(scale[n], 3),
                     "stars": list(stars)}
        print(f"level {n}: {level.moves} moves, target {curve.target(n):.2f}, won {wins}/{len(games)}")
    save_record(record)
    shutil.rmtree(work, ignore_errors=True)
    return 0


def games_by_level(games):
    by_level = {}
    for g in games:
        by_level.setdefault(g["level"], []).append(g)
    return by_level


def level_properties(tiled):
    return {p["name"]: p["value"] for p in tiled["properties"]}


def same_budget(n, games):
    path = os.path.join(LEVELS_DIR, f"{n}.json")
    if not os.path.exists(path):
        return False
    moves = int(level_properties(read_level(n))["moves"])
    return all(g.get("move_budget", moves) == moves for g in games)


def read_level(n, folder=LEVELS_DIR):
    with open(os.path.join(folder, f"{n}.json")) as f:
        return json.load(f)


def set_properties(tiled, **values):
    for prop in tiled["properties"]:
        if prop["name"] in values:
            prop["value"] = str(values[prop["name"]])


def write_tiled(n, tiled, folder):
    os.makedirs(folder, exist_ok=True)
    # dump_map writes the layers in place of the map's own data: a copy keeps it.
    with open(os.path.join(folder, f"{n}.json"), "w") as f:
        f.write(make_levels.dump_map(copy.deepcopy(tiled), tiled["width"]))


def cmd_rebudget(args):
    """New moves and star scores for pinned levels, from games the bot played on
    them as they are (--from, a sugartide-sim --json of the current files): the
    moves become the budget at which the bot's wins meet the curve, then fresh
    games measure the level and set its stars. Only `moves` and the three star
    scores of each level file change."""
    tools = Tools(args.build, args.jobs)
    record = load_record()
    with open(args.source) as f:
        by_level = games_by_level(json.load(f)["games"])
    levels = parse_levels(args.levels) if args.levels else sorted(by_level)
    work = tempfile.mkdtemp(prefix="levels-")
    folder = os.path.join(work, "Resources", "Levels")
    drafts = {}
    for n in levels:
        games = by_level.get(n)
        if n <= HANDMADE_UNTIL or n not in record or not games:
            continue
        if not same_budget(n, games):
            print(f"level {n}: its games were played on another budget; left as it is")
            continue
        tiled = read_level(n)
        budget = int(level_properties(tiled)["moves"])
        rate = sum(g["won"] for g in games) / len(games)
        if abs(rate - curve.target(n)) <= args.keep:
            continue  # on the curve already
        moves = moves_for(games, budget, curve.target(n)) if healthy(games) else None
        if moves is None:
            print(f"level {n}: won {rate:.2f} with its {budget} moves, below {curve.target(n):.2f}; "
                  "needs more moves than it has (tune --retune)")
            continue
        moves = max(moves, MIN_MOVES)
        if moves == budget:
            continue
        set_properties(tiled, moves=moves)
        drafts[n] = (tiled, budget)
        write_tiled(n, tiled, folder)
    if not drafts:
        print("nothing to change")
        return 0
    print(f"measuring {len(drafts)} level(s) with new budgets, {args.games} games each", flush=True)
    played = tools.play(sorted(drafts), args.games, args.seed, work)
    for n, (tiled, budget) in sorted(drafts.items()):
        games = played.get(n, [])
        stars = star_scores(games)
        if not games or stars is None or not healthy(games):
            print(f"level {n}: not won in the measuring run; left as it was")
            continue
        set_properties(tiled, score_1_star=stars[0], score_2_star=stars[1], score_3_star=stars[2])
        write_tiled(n, tiled, LEVELS_DIR)
        wins = sum(g["won"] for g in games)
        moves = int(level_properties(tiled)["moves"])
        record[n].update(target=curve.target(n), measured=round(wins / len(games), 3), games=len(games),
                         seed=args.seed, moves=moves, stars=list(stars))
        print(f"level {n}: {budget} -> {moves} moves, target {curve.target(n):.2f}, won {wins}/{len(games)}")
    save_record(record)
    shutil.rmtree(work, ignore_errors=True)
    return 0


def draw(path, record_or_measured, levels):
    curve_plot.plot(path, levels, curve.target, record_or_measured, curve.BAND, curve.is_hard)


def cmd_report(args):
    record = load_record()
    levels = parse_levels(args.levels) if args.levels else sorted(record)
    if args.play or args.source:
        if args.source:
            with open(args.source) as f:
                run = json.load(f)["games"]
            # Only games played on the level as it is now: its budget has not changed.
            played = {n: gs for n, gs in games_by_level(run).items()
                      if n in levels and same_budget(n, gs)}
            seeds = {n: min(g["seed"] for g in gs) for n, gs in played.items()}
            source = f"the {STRATEGY} games of {os.path.basename(args.source)}"
        else:
            tools = Tools(args.build, args.jobs)
            played = tools.play(levels, args.games, args.seed)
            seeds = {n: args.seed for n in played}
            source = f"{args.games} new {STRATEGY} games a level, seeds from {args.seed}"
        measured = {n: sum(g["won"] for g in gs) / len(gs) for n, gs in played.items()}
        if args.record:
            for n, rate in measured.items():
                if n in record:
                    record[n].update(measured=round(rate, 3), games=len(played[n]), seed=seeds[n],
                                     target=curve.target(n))
            save_record(record)
    else:
        measured = {n: record[n]["measured"] for n in levels if n in record}
        source = "the recorded measurements (tools/levels/curve.json)"
    print(f"level  target  measured  {source}")
    far = []
    bands = {}
    for n in levels:
        m = measured.get(n)
        t = curve.target(n)
        flag = ""
        if m is None:
            flag = "  not measured"
        elif abs(m - t) > curve.BAND:
            flag = "  off the band"
            far.append(n)
        if m is not None:
            b = bands.setdefault((n - 1) // 50, [])
            b.append((t, m))
        print(f"{n:5d}  {t:6.2f}  {'' if m is None else f'{m:8.2f}'}{flag}")
    print("\nband      target  measured  lowest")
    for b in sorted(bands):
        ts, ms = zip(*bands[b])
        print(f"{b * 50 + 1:3d}-{b * 50 + 50:<4d}  {sum(ts) / len(ts):6.2f}  {sum(ms) / len(ms):8.2f}  {min(ms):6.2f}")
    if args.png:
        draw(args.png, measured, levels)
        print(f"wrote {args.png}")
    print(f"{len(far)} level(s) off the band of ±{curve.BAND:.2f}" + (f": {far}" if far else ""))
    return 0


def cmd_check(args):
    tools = Tools(args.build, args.jobs)
    levels = parse_levels(args.levels) if args.levels else CHECK_SAMPLE
    played = tools.play(levels, args.games, args.seed)
    bad = 0
    for n in levels:
        games = played.get(n, [])
        wins = sum(g["won"] for g in games)
        rate = wins / len(games) if games else 0
        t = curve.target(n)
        ok = games and wins > 0 and abs(rate - t) <= curve.SHORT_BAND and healthy(games)
        print(f"level {n:3d}: target {t:.2f}, won {wins}/{len(games)}" + ("" if ok else "  <- drifted"))
        bad += not ok
    if bad:
        print(f"{bad} level(s) drifted from the curve by more than {curve.SHORT_BAND:.2f}, or were not won")
        return 1
    print(f"{len(levels)} levels on the curve")
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    sub = ap.add_subparsers(dest="command", required=True)
    for name in ("tune", "report", "check", "rebudget"):
        p = sub.add_parser(name)
        p.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
        p.add_argument("--jobs", type=int, default=6)
        p.add_argument("--levels", default="1-500" if name == "tune" else None)
        p.add_argument("--seed", type=int, default=1001 if name != "check" else 1)
        p.add_argument("--games", type=int, default={"tune": 100, "report": 100, "check": 8, "rebudget": 100}[name])
        if name == "rebudget":
            p.add_argument("--from", dest="source", required=True,
                           help="sugartide-sim --json of games on the current level files")
            p.add_argument("--keep", type=float, default=curve.BAND / 2,
                           help="levels this close to their target keep their moves")
        if name == "tune":
            p.add_argument("--calibrate", type=int, default=40, help="games a level while choosing its moves")
            p.add_argument("--attempts", type=int, default=4, help="variants tried for a level the bot fails")
            p.add_argument("--retune", default="", help="pinned levels to make again")
            p.add_argument("--force", action="store_true", help="overwrite level files that have no record")
            p.add_argument("--from", dest="source", help="sugartide-sim --json of games on the current level "
                           "files: levels the bot wins in too few moves are drawn bigger from the start")
        if name == "report":
            p.add_argument("--png", help="write the curve picture here")
            p.add_argument("--play", action="store_true", help="measure anew instead of reading the records")
            p.add_argument("--record", action="store_true", help="with --play or --from: keep the measurements")
            p.add_argument("--from", dest="source", help="measure from the games of this sugartide-sim --json "
                           "(played on the level files as they are) instead of playing")
    args = ap.parse_args()
    return {"tune": cmd_tune, "report": cmd_report, "check": cmd_check, "rebudget": cmd_rebudget}[args.command](args)


if __name__ == "__main__":
    sys.exit(main())
