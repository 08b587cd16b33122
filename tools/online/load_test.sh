#!/usr/bin/env bash
# The backend under load: starts the test server (tools/online/test_server.sh)
# with PLAYERS simulated accounts, runs BUILD/tools/online/sugartide-backend-load
# against it (bounded to 120 s) and stops the server.
#   tools/online/load_test.sh build/release [PLAYERS]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR [PLAYERS]}" && pwd)
players=${2:-300}
run="$build/online-load"
mkdir -p "$build"
stop() { "$here/test_server.sh" stop "$run"; }
trap stop EXIT
accounts="$build/online-load-accounts.json"
python3 -c "
import json, secrets, sys
n = int(sys.argv[1])
json.dump({f'load{i}': secrets.token_hex(16) for i in range(n)}, open(sys.argv[2], 'w'))
" "$players" "$accounts"
SOCIAL_TOKENS_FILE="$accounts" "$here/test_server.sh" start "$run" || exit 1
set -a
# shellcheck disable=SC1091
. "$run/env"
set +a
"$build/tools/online/sugartide-backend-load" --accounts "$accounts" --friends 5 --seconds 120
