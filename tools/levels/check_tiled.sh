#!/bin/sh
# Opens every level file in the Tiled editor's command-line exporter, saves it
# again as Tiled JSON in a scratch copy, and checks that the saved files mean the
# same (python3 compares them) and still pass the level check.
#
#   tools/levels/check_tiled.sh build/<yours>/tools/levelcheck/sugartide-levelcheck
#
# Developer tool; needs Debian's "tiled" package (and "libqt5svg5" for the pictures).
set -eu
levelcheck=${1:?usage: check_tiled.sh PATH/TO/sugartide-levelcheck}
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/assets" "$scratch/assets"
levels="$scratch/assets/Resources/Levels"
mkdir "$scratch/saved"
for f in "$levels"/*.json; do
    QT_QPA_PLATFORM=offscreen tiled --export-map json "$f" "$scratch/saved/$(basename "$f")" 2>/dev/null
done
python3 - "$levels" "$scratch/saved" <<'PY'
import json, os, sys
src, saved = sys.argv[1], sys.argv[2]
bad = 0
for name in sorted(os.listdir(src)):
    a = json.load(open(os.path.join(src, name)))
    b = json.load(open(os.path.join(saved, name)))
    # The tile set's picture paths are relative to where the file is saved.
    for m in (a, b):
        for t in m["tilesets"][0]["tiles"]:
            t["image"] = os.path.basename(t["image"])
    if a != b:
        bad += 1
        print(f"{name}: the editor saves it differently:", [k for k in a if a.get(k) != b.get(k)])
sys.exit(1 if bad else 0)
PY
"$levelcheck" "$scratch/saved"
