#!/usr/bin/env bash
# tools/hostile/hostile_pass.sh [--no-build]
# The hostile pass, run by hand: builds the sanitize preset (the game and the
# level checker) and throws hostile inputs at every reader: truncated, nested,
# huge, out-of-range and binary files, links, folders and pipes where files
# should be, odd command lines, SIGKILL while saving and a full disk (a small
# tmpfs when run as root). Prints each case that crashed, hung, lost records or
# followed a link, then the figures; exits non-zero when there is one.
# SUGARTIDE_JOBS=N runs N cases at once (3); SUGARTIDE_KILLS=N kills (30).
set -uo pipefail
cd "$(dirname "$0")/../.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if [ "${1:-}" != --no-build ]; then
  cmake --preset sanitize >/dev/null || exit 1
  cmake --build --preset sanitize -j "${SUGARTIDE_JOBS:-3}" --target sugartide sugartide-levelcheck || exit 1
fi
exec python3 tools/hostile/hostile_pass.py build/sanitize
