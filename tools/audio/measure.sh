#!/usr/bin/env bash
# Prints a Markdown table of the made clips: length, peak and RMS level.
#
#   measure.sh SOUNDS_DIR
#
# Used to check the set by numbers (no one can listen on a build machine) and to
# fill the table in assets/audio/README.md.
set -euo pipefail
dir=${1:?usage: measure.sh SOUNDS_DIR}
SOX=${SOX:-sox}
SOXI=${SOXI:-soxi}

shopt -s nullglob
files=("$dir"/*.ogg)
if ((${#files[@]} == 0)); then
  echo "measure.sh: no .ogg clips in $dir" >&2
  exit 1
fi
echo "| Clip | Length (s) | Peak (dBFS) | RMS (dBFS) |"
echo "|---|---:|---:|---:|"
for f in "${files[@]}"; do
  name=$(basename "$f" .ogg)
  len=$("$SOXI" -D "$f")
  # Overall column of stats: the first number after the label.
  read -r pk rms < <("$SOX" "$f" -n stats 2>&1 |
    awk '/^Pk lev dB/ { p = $4 } /^RMS lev dB/ { r = $4 } END { print p, r }')
  printf "| %s | %.2f | %.1f | %.1f |\n" "$name" "$len" "$pk" "$rms"
done
