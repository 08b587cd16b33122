#!/usr/bin/env bash
# Fails when a source file includes across one of the lines the layers keep:
#   engine/     the runtime: no game, platform, app or SDL header
#   game/       the game: no platform, app or SDL header
#   game/board/ the rules: no interface (game/ui) or scene header
#   platform/   the hosts: no game or app header; the window host and the
#               headless host share only platform/draw
# and when a manager's `instance` field is a pointer of its own instead of an
# InstanceSlot. Prints one line per fault, with its file and line.
set -uo pipefail
cd "$(dirname "$0")/../.."

status=0
# forbid FOLDER PATTERN WHY: includes in FOLDER matching the extended regex PATTERN.
forbid() {
  local folder=$1 pattern=$2 why=$3 hits
  hits=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$folder")
  if [ -n "$hits" ]; then
    while IFS= read -r hit; do echo "$hit: $why"; done <<<"$hits"
    status=1
  fi
}

forbid engine 'game/|platform/|app/|SDL' "the engine knows no game, platform or SDL"
forbid game 'platform/|app/|SDL' "the game knows no platform or SDL"
forbid game/board 'game/ui/|game/scenes/' "the board knows no interface: tell the screen through BoardView"
forbid platform 'game/|app/' "the hosts know no game"
forbid platform/sdl 'platform/headless/' "the window host shares only platform/draw with the headless one"
forbid platform/headless 'platform/sdl/' "the headless host shares only platform/draw with the window"
forbid platform/draw 'platform/sdl/|platform/headless/' "the shared drawing knows neither host"

# One way to reach a manager: its `instance` field is an InstanceSlot (one per
# runtime, engine/Singleton.h), never a static or thread_local pointer of its own.
slots=$(grep -rnE --include='*.h' --include='*.cpp' \
  'static[[:space:]]+(inline[[:space:]]+)?(thread_local[[:space:]]+)?[A-Za-z_:]+[[:space:]]*\*[[:space:]]*(instance|Instance|THIS)[[:space:]]*[=;]' \
  engine game app tools)
if [ -n "$slots" ]; then
  while IFS= read -r hit; do echo "$hit: an instance field is an InstanceSlot (engine/Singleton.h)"; done <<<"$slots"
  status=1
fi

[ $status -eq 0 ] && echo "include directions: ok"
exit $status
