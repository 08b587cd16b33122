#!/usr/bin/env python3
"""A small Graph-style social network on 127.0.0.1 for the tests and the
two-player demo (the real network is not reachable here).

    python3 tools/online/social_server.py tools/online/test-config.json PORT

Accounts, their friends and their invitable friends come from the config's
"socialAccounts"; each account's access token is the config's "socialTokens"
entry, so the backend's login check and this server agree. The file named by
SOCIAL_TOKENS_FILE (id -> token) adds accounts without friends (the load test's
players).

Endpoints (tokens travel in "Authorization: Bearer", never in the address):
    POST /login                    {"account": "1001"} -> access_token, user_id
    GET  /me?fields=first_name,id  the player
    GET  /me/friends?limit=50      friends with their picture addresses
    GET  /me/invitable_friends?limit=150
    GET  /<id>/picture?type=large  a PNG of the account's initial (no token needed)
    POST /me/apprequests           {"to": [...], "message": ..., "title": ...}, at most 50
    POST /me/feed                  {"link", "name", "description", "picture"}
    GET  /test/apprequests, /test/shares   what the caller sent (for the tests)
    GET  /test/garbage             an answer that is not JSON
"""

import json
import os
import struct
import sys
import threading
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MAX_RECIPIENTS = 50
MAX_BODY = 64 * 1024

# 5x7 capital letters and digits for the pictures' initials, one row a string.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "?": ["01110", "10001", "00001", "00110", "00100", "00000", "00100"],
}
# The game's sweet colours, as picture backgrounds.
COLOURS = [(66, 133, 244), (67, 176, 71), (245, 137, 31), (156, 81, 204), (229, 57, 70), (240, 190, 30)]
INVITABLE_NAMES = ["Ava", "Bo", "Cy", "Di", "Eli", "Fay", "Gus", "Hal", "Ivy", "Jo", "Kai", "Lu", "Max", "Nia",
                   "Oz", "Pia", "Quin", "Rae", "Sol", "Tia", "Uma", "Vic", "Wes", "Xia", "Yan", "Zed"]


def png(width, height, pixel):
    """An RGBA PNG of pixel(x, y) -> (r, g, b, a)."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + \
        chunk(b"IEND", b"")


def initial_picture(name, number, size=128):
    """A coloured disc with the name's initial in white."""
    glyph = GLYPHS.get(name[:1].upper(), GLYPHS["?"])
    colour = COLOURS[number % len(COLOURS)]
    scale = size // 12
    left = (size - 5 * scale) // 2
    top = (size - 7 * scale) // 2
    centre = (size - 1) / 2
    radius = size / 2 - 1

    def pixel(x, y):
        d = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5
        if d > radius + 0.5:
            return (0, 0, 0, 0)
        alpha = 255 if d <= radius - 0.5 else int(255 * (radius + 0.5 - d))
        gx, gy = (x - left) // scale, (y - top) // scale
        if 0 <= gx < 5 and 0 <= gy < 7 and x >= left and y >= top and glyph[gy][gx] == "1":
            return (255, 255, 255, alpha)
        if d > radius - 5:
            return (255, 255, 255, alpha)
        return colour + (alpha,)

    return png(size, size, pixel)


class Network:
    def __init__(self, config, extra_tokens):
        self.lock = threading.Lock()
        self.tokens = dict(config.get("socialTokens", {}))
        self.tokens.update(extra_tokens)
        self.accounts = {}
        for sid, account in config.get("socialAccounts", {}).items():
            self.accounts[sid] = dict(account)
        for sid in self.tokens:
            self.accounts.setdefault(sid, {"name": "Player " + sid})
        self.by_token = {token: sid for sid, token in self.tokens.items()}
        # Invitable people are made up: ids of their own, never accounts.
        self.people = {}
        for sid, account in self.accounts.items():
            ids = []
            for k in range(int(account.get("invitable", 0))):
                pid = f"{sid}{k + 1:04d}"
                self.people[pid] = INVITABLE_NAMES[k % len(INVITABLE_NAMES)] + f" {k + 1}"
                ids.append(pid)
            account["invitableIds"] = ids
        self.requests = {}
        self.shares = {}
        self.pictures = {}

    def name(self, sid):
        if sid in self.accounts:
            return self.accounts[sid].get("name", sid)
        return self.people.get(sid)

    def picture(self, sid):
        with self.lock:
            if sid not in self.pictures:
                name = self.name(sid)
                if name is None:
                    return None
                self.pictures[sid] = initial_picture(name, sum(map(ord, sid)))
            return self.pictures[sid]


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    network = None

    def log_message(self, fmt, *args):
        # The method and path only: tokens are in headers, which are never logged.
        sys.stderr.write(f"{self.command} {urllib.parse.urlsplit(self.path).path}\n")

    def base(self):
        return f"http://{self.server.server_address[0]}:{self.server.server_address[1]}"

    def answer(self, status, body, kind="application/json"):
        data = body if isinstance(body, bytes) else json.dumps(body).encode()
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def error(self, status, message, code=100, kind="GraphMethodException"):
        self.answer(status, {"error": {"message": message, "type": kind, "code": code}})

    def caller(self):
        auth = self.headers.get("Authorization", "")
        token = auth[7:] if auth.startswith("Bearer ") else ""
        return self.network.by_token.get(token)

    def body(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length < 0 or length > MAX_BODY:
            return None
        try:
            value = json.loads(self.rfile.read(length) or b"{}")
        except ValueError:
            return None
        return value if isinstance(value, dict) else None

    def friend_entry(self, sid):
        return {"id": sid, "name": self.network.name(sid),
                "picture": {"data": {"url": f"{self.base()}/{sid}/picture?type=large", "is_silhouette": False}}}

    def listing(self, ids, query):
        try:
            limit = max(0, min(int(query.get("limit", ["25"])[0]), 500))
        except ValueError:
            return self.error(400, "limit is not a number")
        ids = ids[:limit]
        return self.answer(200, {"data": [self.friend_entry(i) for i in ids], "summary": {"total_count": len(ids)}})

    def do_GET(self):
        parts = urllib.parse.urlsplit(self.path)
        path = parts.path.strip("/").split("/")
        query = urllib.parse.parse_qs(parts.query)
        net = self.network
        if len(path) == 2 and path[1] == "picture":
            picture = net.picture(path[0])
            return self.answer(200, picture, "image/png") if picture else self.error(404, "no such picture")
        if path == ["test", "garbage"]:
            return self.answer(200, b"{\"data\": [ this is not json", "application/json")
        me = self.caller()
        if me is None:
            return self.error(401, "Invalid OAuth access token.", 190, "OAuthException")
        account = net.accounts[me]
        if path == ["me"]:
            name = account.get("name", me)
            return self.answer(200, {"id": me, "first_name": name.split()[0], "name": name})
        if path == ["me", "friends"]:
            return self.listing([f for f in account.get("friends", []) if f in net.accounts], query)
        if path == ["me", "invitable_friends"]:
            return self.listing(account["invitableIds"], query)
        if path == ["test", "apprequests"]:
            with net.lock:
                return self.answer(200, {"data": net.requests.get(me, [])})
        if path == ["test", "shares"]:
            with net.lock:
                return self.answer(200, {"data": net.shares.get(me, [])})
        return self.error(404, "Unknown path components: /" + "/".join(path))

    def do_POST(self):
        path = urllib.parse.urlsplit(self.path).path.strip("/").split("/")
        net = self.network
        body = self.body()
        if body is None:
            return self.error(400, "the body is not a JSON object")
        if path == ["login"]:
            account = str(body.get("account", ""))
            if account not in net.tokens:
                return self.error(404, "no such account", 803)
            return self.answer(200, {"access_token": net.tokens[account], "user_id": account, "token_type": "bearer",
                                     "expires_in": 60 * 24 * 3600})
        me = self.caller()
        if me is None:
            return self.error(401, "Invalid OAuth access token.", 190, "OAuthException")
        if path == ["me", "apprequests"]:
            to = body.get("to")
            if not isinstance(to, list) or not to or not all(isinstance(t, str) for t in to):
                return self.error(400, "\"to\" is not a list of ids")
            if len(to) > MAX_RECIPIENTS:
                return self.error(400, f"at most {MAX_RECIPIENTS} recipients a request")
            if not isinstance(body.get("message"), str) or not body["message"]:
                return self.error(400, "a request needs a message")
            with net.lock:
                sent = net.requests.setdefault(me, [])
                sent.append({"to": to, "message": body["message"], "title": str(body.get("title", ""))})
                return self.answer(200, {"request": f"{me}-{len(sent)}", "to": to})
        if path == ["me", "feed"]:
            if not isinstance(body.get("link"), str) or not body["link"]:
                return self.error(400, "a share needs a link")
            with net.lock:
                posts = net.shares.setdefault(me, [])
                posts.append({k: str(body.get(k, "")) for k in ("link", "name", "description", "picture")})
                return self.answer(200, {"id": f"{me}_{len(posts)}"})
        return self.error(404, "Unknown path components: /" + "/".join(path))


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    config = json.load(open(sys.argv[1]))
    extra = {}
    if os.environ.get("SOCIAL_TOKENS_FILE"):
        extra = json.load(open(os.environ["SOCIAL_TOKENS_FILE"]))
    Handler.network = Network(config, extra)
    server = ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), Handler)
    server.daemon_threads = True
    print(f"social network ready on http://127.0.0.1:{server.server_address[1]}", flush=True)
    server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main())
