"""The designed difficulty curve: the share of games the strongest bot
(sugartide-sim's lookahead) should win on each level.

- Levels 1 to 10 teach: nearly every game is won.
- From there a slow ramp down to about 60 % at level 500.
- Every tenth level is a hard one (deeper the further on the map: from about
  75 % at level 20 to about 30 % at level 500), and the two levels after it are
  a relief, easier than the ramp.
- The levels between wobble a little around the ramp so that neighbours do not
  all feel the same.
"""

EASY_UNTIL = 10
LAST = 500


def ramp(n):
    p = max(0.0, (n - EASY_UNTIL) / (LAST - EASY_UNTIL))
    return 0.93 - 0.33 * p ** 0.8


def target(n):
    """Target win rate of the bot on level n."""
    if n <= EASY_UNTIL:
        return 0.95
    p = (n - 1) / (LAST - 1)
    base = ramp(n)
    step = n % 10
    if step == 0:
        value = base - (0.15 + 0.17 * p)
    elif step == 1:
        value = base + 0.08
    elif step == 2:
        value = base + 0.04
    else:
        value = base + 0.025 * ((n * 7) % 5 - 2) / 2
    return round(min(0.97, max(0.25, value)), 3)


def is_hard(n):
    return n > EASY_UNTIL and n % 10 == 0


# How far a level's measured win rate may stray from its target before the
# check calls it drifted: the full run (100 games) and the short one (few games,
# where chance alone moves the rate a lot).
BAND = 0.15
SHORT_BAND = 0.35
