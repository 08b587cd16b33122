#!/usr/bin/env python3
"""A fault-injecting HTTP proxy on 127.0.0.1, put between the game and the test
backend or the test social network by the fault tests.

    python3 tools/online/fault_proxy.py http://127.0.0.1:PORT [LISTEN_PORT]

Prints "fault proxy ready on http://127.0.0.1:N" once it listens (port 0 or no
port: a free one). Every request is passed on to the target unless a rule
matches it. Rules are set, and read, at the control address, which is never
passed on:

    POST /__faults  {"rules": [{"match": "GET /parse/classes/FBUserScore",
                                "mode": "error", "times": 2}, ...]}
    GET  /__faults  the rules and what each has done, and the requests seen

A rule matches when "METHOD PATH" contains its "match" (empty: every request),
for its next "times" requests (absent or -1: for ever). Modes:
    pass     passed on unchanged
    delay    passed on after "seconds" (default 2)
    drop     read, then never answered: the connection stays open until the
             client gives up (or 60 s)
    error    answered 500 with a JSON error
    garbage  answered 200 with a body that is not JSON
    cut      passed on, but only the first half of the answer is sent before
             the connection is closed
Only loopback targets are accepted: the proxy never reaches another machine.
"""

import http.client
import json
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MAX_BODY = 8 * 1024 * 1024
MODES = {"pass", "delay", "drop", "error", "garbage", "cut"}


class Faults:
    def __init__(self):
        self.lock = threading.Lock()
        self.rules = []
        self.seen = []

    def set(self, rules):
        checked = []
        for rule in rules:
            if not isinstance(rule, dict) or rule.get("mode") not in MODES:
                raise ValueError(f"not a rule: {rule!r}")
            checked.append({"match": str(rule.get("match", "")), "mode": rule["mode"],
                            "times": int(rule.get("times", -1)), "seconds": float(rule.get("seconds", 2)),
                            "done": 0})
        with self.lock:
            self.rules = checked
            self.seen = []

    def pick(self, line):
        with self.lock:
            self.seen.append(line)
            del self.seen[:-1000]
            for rule in self.rules:
                if rule["match"] in line and rule["times"] != 0:
                    if rule["times"] > 0:
                        rule["times"] -= 1
                    rule["done"] += 1
                    return dict(rule)
        return None

    def report(self):
        with self.lock:
            return {"rules": [dict(r) for r in self.rules], "seen": list(self.seen)}


def make_handler(target, faults):
    host, port, base = target.hostname, target.port or 80, target.path.rstrip("/")

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def answer(self, status, body, kind="application/json"):
            data = body.encode() if isinstance(body, str) else body
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def body(self):
            length = int(self.headers.get("Content-Length") or 0)
            if length < 0 or length > MAX_BODY:
                raise ValueError("body too large")
            return self.rfile.read(length) if length else b""

        def handle_any(self):
            try:
                body = self.body()
            except ValueError as e:
                return self.answer(413, json.dumps({"error": str(e)}))
            if self.path.startswith("/__faults"):
                if self.command == "POST":
                    try:
                        faults.set(json.loads(body or b"{}").get("rules", []))
                    except (ValueError, AttributeError) as e:
                        return self.answer(400, json.dumps({"error": str(e)}))
                return self.answer(200, json.dumps(faults.report()))
            rule = faults.pick(f"{self.command} {self.path}")
            mode = rule["mode"] if rule else "pass"
            if mode == "error":
                return self.answer(500, json.dumps({"code": 1, "error": "injected fault"}))
            if mode == "garbage":
                return self.answer(200, "<html>not what you asked for", "text/html")
            if mode == "drop":
                self.close_connection = True
                end = time.monotonic() + 60
                while time.monotonic() < end:
                    time.sleep(0.05)
                    try:
                        self.connection.settimeout(0.01)
                        if self.connection.recv(1, 0x2) == b"":  # MSG_PEEK: the client hung up
                            return
                    except (TimeoutError, BlockingIOError):
                        pass
                    except OSError:
                        return
                return
            if mode == "delay":
                time.sleep(rule["seconds"])
            try:
                upstream = http.client.HTTPConnection(host, port, timeout=30)
                headers = {k: v for k, v in self.headers.items() if k.lower() not in ("host", "connection")}
                upstream.request(self.command, base + self.path, body=body or None, headers=headers)
                reply = upstream.getresponse()
                data = reply.read()
                kind = reply.getheader("Content-Type", "application/json")
                status = reply.status
                upstream.close()
            except OSError as e:
                return self.answer(502, json.dumps({"error": f"upstream: {e}"}))
            if mode == "cut":
                self.close_connection = True
                self.send_response(status)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data[: len(data) // 2])
                self.wfile.flush()
                return
            self.answer(status, data, kind)

        do_GET = do_POST = do_PUT = do_DELETE = handle_any

    return Handler


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    target = urllib.parse.urlparse(sys.argv[1])
    if target.scheme != "http" or target.hostname not in ("127.0.0.1", "localhost", "::1"):
        sys.exit("fault proxy: the target must be http:// on this machine")
    listen = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    server = ThreadingHTTPServer(("127.0.0.1", listen), make_handler(target, Faults()))
    server.daemon_threads = True
    print(f"fault proxy ready on http://127.0.0.1:{server.server_address[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
