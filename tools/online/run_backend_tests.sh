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
"$here/test_server.sh" start "$run" || { echo "the test backend did not start"; exit 1; }
set -a
# shellcheck disable=SC1091
. "$run/env"
set +a
"$build/tests/backend_tests" || { echo "backend log: $run/backend.log"; exit 1; }
