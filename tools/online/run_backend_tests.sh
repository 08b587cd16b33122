#!/usr/bin/env bash
# Runs the backend tests of a build against a real server: starts the throwaway
# PostgreSQL and parse-server on 127.0.0.1 (tools/online/test_server.sh), runs
# BUILD/tests/backend_tests with its settings, and stops both, also on failure.
#   tools/online/run_backend_tests.sh build/release
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
run="$build/online-backend"
stop() { "$here/test_server.sh" stop "$run"; }
trap stop EXIT
# A server stopped mid-test by a failed case goes on before it is stopped.
stop() { kill -CONT "$(cat "$run/backend.pid" 2>/dev/null)" 2>/dev/null; "$here/test_server.sh" stop "$run"; }
"$here/test_server.sh" start "$run" || { echo "the test backend did not start"; exit 1; }
set -a
# shellcheck disable=SC1091
. "$run/env"
set +a
# The server's process, for the case that stops it mid-test (and goes on).
SUGARTIDE_TEST_BACKEND_PID=$(cat "$run/backend.pid") "$build/tests/backend_tests" || { echo "backend log: $run/backend.log"; exit 1; }
