#!/usr/bin/env bash
# Prints a Markdown table of the made clips: length, peak and integrated loudness.
#
#   measure.sh SOUNDS_DIR [LOUDNESS_TOOL]
#
# LOUDNESS_TOOL is the build's sugartide-loudness (default: next to SOUNDS_DIR's
# build, build/<preset>/tools/audio/sugartide-loudness). Used to check the set by
# numbers (no one can listen on a build machine) and to fill the table in
# assets/audio/README.md.
set -euo pipefail
dir=${1:?usage: measure.sh SOUNDS_DIR [LOUDNESS_TOOL]}
loudness=${2:-$dir/../../../tools/audio/sugartide-loudness}
SOX=${SOX:-sox}
SOXI=${SOXI:-soxi}
if [[ ! -x $loudness ]]; then
  echo "measure.sh: no loudness tool at $loudness (build the target sugartide-loudness)" >&2
  exit 1
fi

shopt -s nullglob
files=("$dir"/*.ogg)
if ((${#files[@]} == 0)); then
  echo "measure.sh: no .ogg clips in $dir" >&2
  exit 1
fi
echo "| Clip | Length (s) | Peak (dBFS) | Loudness (LUFS) |"
echo "|---|---:|---:|---:|"
for f in "${files[@]}"; do
  name=$(basename "$f" .ogg)
  len=$("$SOXI" -D "$f")
  ch=$("$SOXI" -c "$f")
  pk=$("$SOX" "$f" -n stats 2>&1 | awk '/^Pk lev dB/ { print $4 }')
  lufs=$("$SOX" "$f" -t f32 -r 48000 -c "$ch" - | "$loudness" "$ch")
  printf "| %s | %.2f | %.1f | %.1f |\n" "$name" "$len" "$pk" "$lufs"
done
