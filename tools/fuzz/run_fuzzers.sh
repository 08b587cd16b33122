#!/usr/bin/env bash
# tools/fuzz/run_fuzzers.sh SECONDS [FUZZER...]
# Builds the fuzz preset (clang, libFuzzer with address and undefined-behaviour
# sanitizers) and runs each fuzzer for SECONDS on a copy of its seeds in a
# temporary folder, all fuzzers at once. Exits non-zero when the build fails or a
# fuzzer finds a crash, a leak, a sanitizer report or a hang; the input that did
# it is kept in build/fuzz/artifacts/<fuzzer>/. FUZZER names pick some of them
# (level_file, game_data). SUGARTIDE_FUZZ_FORKS=N runs N processes per fuzzer.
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
[ ${#fuzzers[@]} -eq 0 ] && fuzzers=(level_file game_data)
forks=${SUGARTIDE_FUZZ_FORKS:-0}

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
# (earlier finds among them).
seeds() {
  case "$1" in
    level_file)
      ls assets/Resources/Levels/*.json tests/*/fixtures/Levels/*.json fuzz/corpus/level_file/* 2>/dev/null ;;
    game_data)
      ls fuzz/corpus/game_data/* tests/progress/fixtures/* 2>/dev/null ;;
  esac
}

work=$(mktemp -d "${TMPDIR:-/tmp}/sugartide-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT
pids=()
for f in "${fuzzers[@]}"; do
  exe="$build/fuzz/${f}_fuzzer"
  if [ ! -x "$exe" ]; then
    echo "== no fuzzer $f ($exe)"
    exit 1
  fi
  mkdir -p "$work/$f/corpus" "$work/$f/artifacts"
  seeds "$f" | while read -r s; do cp "$s" "$work/$f/corpus/$(echo "$s" | tr / _)"; done
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$work/$f/artifacts/")
  [ -f "fuzz/$f.dict" ] && args+=(-dict="fuzz/$f.dict")
  [ "$forks" -gt 0 ] && args+=(-fork="$forks")
  echo "== $f: $(ls "$work/$f/corpus" | wc -l) seeds, $seconds s"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$exe" "${args[@]}" "$work/$f/corpus" >"$work/$f/log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!fuzzers[@]}"; do
  f=${fuzzers[$i]}
  wait "${pids[$i]}"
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
done
[ $status -eq 0 ] && echo "== fuzzers clean"
exit $status
