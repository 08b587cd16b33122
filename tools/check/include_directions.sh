#!/usr/bin/env bash
# Fails when a source file includes across one of the lines the layers keep:
#   engine/     the runtime: no game, platform, app or SDL header
#   game/       the game: no platform, app or SDL header
#   game/board/ the rules: no interface (game/ui) or scene header
# Prints one line per include that crosses, with its file and line.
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

[ $status -eq 0 ] && echo "include directions: ok"
exit $status
