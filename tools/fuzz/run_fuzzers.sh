#!/usr/bin/env bash
# tools/fuzz/run_fuzzers.sh SECONDS [FUZZER...]
# Builds the fuzz preset (clang, libFuzzer with address and undefined-behaviour
# sanitizers) and runs the fuzzers on copies of their seeds in a temporary folder.
# SECONDS is the time of the whole run: the fuzzers run side by side, as many at
# once as there are processors (SUGARTIDE_FUZZ_JOBS=N for fewer), and share it,
# each fuzzing for its slot of it. Exits non-zero when the build fails or a
# fuzzer finds a crash, a leak, a sanitizer report or a hang; the input that did
# it is kept in build/fuzz/artifacts/<fuzzer>/. FUZZER names pick some of them
# (level_file, game_data, settings, configuration, notifications, games_service,
# command_line, prefab, snapshot, level_play). SUGARTIDE_FUZZ_FORKS=N runs N processes per fuzzer.
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

seconds=${1:-}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: tools/fuzz/run_fuzzers.sh SECONDS [FUZZER...]" >&2
  exit 2
fi
shift
fuzzers=("$@")
all=(level_file game_data settings configuration notifications games_service command_line prefab snapshot level_play)
[ ${#fuzzers[@]} -eq 0 ] && fuzzers=("${all[@]}")
forks=${SUGARTIDE_FUZZ_FORKS:-0}
jobs=${SUGARTIDE_FUZZ_JOBS:-$(nproc)}
[ "$jobs" -ge 1 ] 2>/dev/null || jobs=1
[ "$jobs" -gt ${#fuzzers[@]} ] && jobs=${#fuzzers[@]}
# Rounds of side-by-side runs, and each fuzzer's slot in its round.
rounds=$(( (${#fuzzers[@]} + jobs - 1) / jobs ))
slot=$(( seconds / rounds ))
[ "$slot" -lt 1 ] && slot=1

source tools/setup/deps.sh
sugartide_ensure_packages clang libclang-rt-dev || exit 1

build=build/fuzz
if [ ! -f "$build/build.ninja" ]; then
  cmake --preset fuzz >/dev/null || { echo "== fuzz configure failed"; exit 1; }
fi
cmake --build --preset fuzz -j "$(nproc)" >"$build/fuzz-build.log" 2>&1 || {
  tail -n 40 "$build/fuzz-build.log"
  echo "== fuzz build failed"
  exit 1
}

# The seeds of each fuzzer: our own files of that kind, and the committed extras
# in fuzz/corpus/<fuzzer>/ (deep nesting and values past the limits among them,
# and earlier finds).
seeds() {
  case "$1" in
    level_file|level_play)
      ls assets/Resources/Levels/*.json tests/*/fixtures/Levels/*.json fuzz/corpus/level_file/* 2>/dev/null ;;
    game_data)
      ls tests/progress/fixtures/* 2>/dev/null ;;
    configuration)
      ls assets/config/*.json ;;
    prefab)
      find assets/Resources/Prefabs -name '*.json' ;;
  esac
  ls "fuzz/corpus/$1"/* 2>/dev/null
}

# Copies a seed into a corpus; the playing fuzzer reads 8 bytes of seed before the level.
put_seed() {
  local f=$1 seed=$2 dest=$3
  if [ "$f" = level_play ] && [ "${seed#fuzz/corpus/level_play/}" = "$seed" ]; then
    { printf '\0\0\0\0\0\0\0\0'; cat "$seed"; } >"$dest"
  else
    cp "$seed" "$dest"
  fi
}

work=$(mktemp -d "${TMPDIR:-/tmp}/sugartide-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT
start() {
  local f=$1
  exe="$build/fuzz/${f}_fuzzer"
  mkdir -p "$work/$f/corpus" "$work/$f/artifacts"
  seeds "$f" | while read -r s; do put_seed "$f" "$s" "$work/$f/corpus/$(echo "$s" | tr / _)"; done
  # Long enough for the seeds past the limits (a text of 4097 characters, 10001
  # records), so mutations reach past them too.
  args=(-max_total_time="$slot" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -max_len=131072
        -artifact_prefix="$work/$f/artifacts/")
  dict=fuzz/$f.dict
  [ "$f" = level_play ] && dict=fuzz/level_file.dict  # its input is a level too
  [ -f "$dict" ] && args+=(-dict="$dict")
  [ "$forks" -gt 0 ] && args+=(-fork="$forks")
  echo "== $f: $(ls "$work/$f/corpus" | wc -l) seeds, $slot s"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$exe" "${args[@]}" "$work/$f/corpus" >"$work/$f/log" 2>&1 &
}

finish() {
  local f=$1 pid=$2
  wait "$pid"
  rc=$?
  cp "$work/$f/log" "$build/${f}_fuzzer.log"
  # The last status line: executions, coverage (cov) and features (ft).
  last=$(grep -E '^#[0-9]+' "$work/$f/log" | tail -n 1)
  echo "== $f: ${last:-no status line}"
  if [ $rc -ne 0 ] || [ -n "$(ls -A "$work/$f/artifacts")" ]; then
    status=1
    mkdir -p "$build/artifacts/$f"
    cp "$work/$f/artifacts/"* "$build/artifacts/$f/" 2>/dev/null
    grep -E 'ERROR|runtime error|SUMMARY|fuzzer: |Test unit written' "$work/$f/log" | head -n 20
    echo "== $f FAILED (exit $rc); inputs in $build/artifacts/$f/, log in $build/${f}_fuzzer.log"
  fi
}

for f in "${fuzzers[@]}"; do
  if [ ! -x "$build/fuzz/${f}_fuzzer" ]; then
    echo "== no fuzzer $f ($build/fuzz/${f}_fuzzer)"
    exit 1
  fi
done
status=0
for ((first = 0; first < ${#fuzzers[@]}; first += jobs)); do
  round=("${fuzzers[@]:first:jobs}")
  pids=()
  for f in "${round[@]}"; do
    start "$f"
    pids+=($!)
  done
  for i in "${!round[@]}"; do finish "${round[$i]}" "${pids[$i]}"; done
done
[ $status -eq 0 ] && echo "== fuzzers clean"
exit $status
