#!/usr/bin/env bash
# Runs the backend tests of a build against a real server: starts the throwaway
# PostgreSQL and parse-server on 127.0.0.1 (tools/online/test_server.sh) and a
# fault-injecting proxy in front of the backend and one in front of the social
# network (tools/online/fault_proxy.py), runs BUILD/tests/backend_tests with
# their settings, and stops them all, also on failure.
#   tools/online/run_backend_tests.sh build/release [gtest arguments]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR [gtest arguments]}" && pwd)
shift
run="$build/online-backend"
# A server stopped mid-test by a failed case goes on before it is stopped.
stop() {
  for pidfile in "$run"/proxy-*.pid; do
    [ -f "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null
    rm -f "$pidfile"
  done
  kill -CONT "$(cat "$run/backend.pid" 2>/dev/null)" 2>/dev/null
  "$here/test_server.sh" stop "$run"
}
trap stop EXIT
"$here/test_server.sh" start "$run" || { echo "the test backend did not start"; exit 1; }
set -a
# shellcheck disable=SC1091
. "$run/env"
set +a
# proxy NAME TARGET: starts one in front of TARGET and prints its address (run
# in a subshell, so its process id goes to a file for stop()).
proxy() {
  local log="$run/proxy-$1.log"
  python3 "$here/fault_proxy.py" "$2" >"$log" 2>&1 &
  echo $! >"$run/proxy-$1.pid"
  for _ in $(seq 1 80); do
    grep -q "fault proxy ready" "$log" && break
    sleep 0.1
  done
  sed -n 's/^fault proxy ready on //p' "$log"
}
origin() { python3 -c 'import sys, urllib.parse as u; p = u.urlparse(sys.argv[1]); print(f"{p.scheme}://{p.netloc}")' "$1"; }
backend_proxy=$(proxy backend "$(origin "$SUGARTIDE_BACKEND_SERVER")")
social_proxy=$(proxy social "$(origin "$SUGARTIDE_SOCIAL_SERVER")")
[ -n "$backend_proxy" ] && [ -n "$social_proxy" ] || { echo "the fault proxies did not start"; exit 1; }
export SUGARTIDE_TEST_BACKEND_PROXY="$backend_proxy/parse" SUGARTIDE_TEST_SOCIAL_PROXY="$social_proxy"
# The server's process, for the cases that stop it mid-test (and let it go on).
SUGARTIDE_TEST_BACKEND_PID=$(cat "$run/backend.pid") "$build/tests/backend_tests" "$@" ||
  { echo "backend log: $run/backend.log"; exit 1; }
