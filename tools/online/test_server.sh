#!/usr/bin/env bash
# A throwaway backend on 127.0.0.1 for the integration tests: a PostgreSQL 15
# cluster of its own (initdb as the postgres user) and parse-server 9 over it,
# with the classes set up by the master key from tools/online/test-config.json,
# and the test social network (social_server.py) it checks logins against.
#   tools/online/test_server.sh start DIR   # prints the environment to use, in DIR/env
#   tools/online/test_server.sh stop DIR
# As root it installs what is missing (postgresql from Debian, parse-server from
# npm into build/online-server).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
command=${1:-}
dir=${2:-}
[ -n "$command" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop DIR"; exit 2; }
pgbin=/usr/lib/postgresql/15/bin
modules="$repo/build/online-server"
parse_version=9.10.0

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

install() {
  if [ ! -x "$pgbin/initdb" ]; then
    [ "$(id -u)" = 0 ] || { echo "PostgreSQL 15 is missing: sudo apt-get install -y postgresql"; exit 1; }
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 update -q >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=120 postgresql >/dev/null
  fi
  command -v node >/dev/null || { echo "Node.js is missing: sudo apt-get install -y nodejs npm"; exit 1; }
  if [ "$(node -e "try{console.log(require('$modules/node_modules/parse-server/package.json').version)}catch(e){}")" != "$parse_version" ]; then
    mkdir -p "$modules"
    (cd "$modules" && npm install --no-audit --no-fund --loglevel=error "parse-server@$parse_version" >/dev/null)
  fi
}

start() {
  install
  stop
  rm -rf "$dir"
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  # The cluster lives under /tmp, where the postgres user can reach it whatever
  # the folders above the clone allow.
  local db
  db=$(mktemp -d /tmp/sugartide-db-XXXXXX)
  echo "$db" >"$dir/dbdir"
  local pgport parseport
  pgport=$(free_port)
  parseport=$(free_port)
  # The cluster belongs to the postgres user when run as root; it trusts local
  # connections only, and listens on 127.0.0.1 alone.
  local as=()
  if [ "$(id -u)" = 0 ]; then
    chown postgres "$db"
    as=(runuser -u postgres --)
  fi
  "${as[@]}" "$pgbin/initdb" -D "$db" -U postgres --auth=trust >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log"; exit 1; }
  "${as[@]}" "$pgbin/pg_ctl" -D "$db" -l "$db/server.log" -w -t 30 \
    -o "-p $pgport -k $db -c listen_addresses=127.0.0.1" start >/dev/null ||
    { cat "$db/server.log"; exit 1; }
  echo "$pgport" >"$dir/pgport"
  "$pgbin/createdb" -h 127.0.0.1 -p "$pgport" -U postgres sugartide
  # The social network the backend checks logins against, and the game logs in to.
  local socialport social
  socialport=$(free_port)
  social="http://127.0.0.1:$socialport"
  python3 "$here/social_server.py" "$here/test-config.json" "$socialport" >"$dir/social.log" 2>&1 &
  echo $! >"$dir/social.pid"
  for _ in $(seq 1 40); do
    grep -q "social network ready" "$dir/social.log" && break
    kill -0 "$(cat "$dir/social.pid")" 2>/dev/null || { cat "$dir/social.log"; exit 1; }
    sleep 0.25
  done
  grep -q "social network ready" "$dir/social.log" || { echo "the social server did not start"; exit 1; }
  # Run from its own folder: parse-server starts a "logs" folder where it runs.
  cd "$dir"
  SOCIAL_SERVER="$social" BACKEND_LOGS="$dir/logs" DATABASE_URI="postgres://postgres@127.0.0.1:$pgport/sugartide" NODE_PATH="$modules/node_modules" \
    node "$here/server.js" "$here/test-config.json" "$parseport" >"$dir/backend.log" 2>&1 &
  echo $! >"$dir/backend.pid"
  local url="http://127.0.0.1:$parseport/parse"
  for _ in $(seq 1 120); do
    grep -q "backend ready" "$dir/backend.log" && break
    kill -0 "$(cat "$dir/backend.pid")" 2>/dev/null || { cat "$dir/backend.log"; exit 1; }
    sleep 0.25
  done
  grep -q "backend ready" "$dir/backend.log" || { echo "the backend did not start"; cat "$dir/backend.log"; exit 1; }
  python3 "$here/setup_classes.py" "$url" "$here/test-config.json"
  python3 - "$here/test-config.json" "$url" "$social" >"$dir/env" <<'PY'
import json, sys
c = json.load(open(sys.argv[1]))
print(f"SUGARTIDE_BACKEND_SERVER={sys.argv[2]}")
print(f"SUGARTIDE_SOCIAL_SERVER={sys.argv[3]}")
print(f"SUGARTIDE_BACKEND_APP_ID={c['appId']}")
print(f"SUGARTIDE_BACKEND_REST_KEY={c['restKey']}")
PY
  echo "backend on $url, social network on $social (settings in $dir/env)"
}

stop() {
  [ -d "$dir" ] || return 0
  local pidfile
  for pidfile in "$dir/backend.pid" "$dir/social.pid"; do
    if [ -f "$pidfile" ]; then
      kill "$(cat "$pidfile")" 2>/dev/null || true
      rm -f "$pidfile"
    fi
  done
  if [ -f "$dir/dbdir" ]; then
    local db as=()
    db=$(cat "$dir/dbdir")
    [ "$(id -u)" = 0 ] && as=(runuser -u postgres --)
    if [ -f "$db/postmaster.pid" ]; then
      "${as[@]}" "$pgbin/pg_ctl" -D "$db" -m fast -w stop >/dev/null || true
    fi
    cp "$db/server.log" "$dir/db.log" 2>/dev/null || true
    rm -rf "$db" "$dir/dbdir"
  fi
}

case "$command" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop DIR"; exit 2 ;;
esac
