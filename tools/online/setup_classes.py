#!/usr/bin/env python3
"""Creates the game's classes and user fields on a fresh backend with the master key
(clients may not create classes). Usage: setup_classes.py SERVER_URL CONFIG"""
import json
import sys
import urllib.request

url, config = sys.argv[1], json.load(open(sys.argv[2]))
headers = {"X-Parse-Application-Id": config["appId"], "X-Parse-Master-Key": config["masterKey"],
           "Content-Type": "application/json"}
user = {"__type": "Pointer", "targetClass": "_User"}
text, number, obj = {"type": "String"}, {"type": "Number"}, {"type": "Object"}
counters = ["player_coin", "opened_level", "single_breaker", "row_breaker", "column_breaker",
            "rainbow_breaker", "oven_breaker", "begin_five_moves", "begin_rainbow", "begin_bomb_breaker"]
classes = {
    "playerdata": dict({"userid": {"type": "Pointer", "targetClass": "_User"}, "AdditionalData": obj,
                        "Platform": text, "fbid": text}, **{c: text for c in counters}),
    "FBUserScore": {"userid": {"type": "Pointer", "targetClass": "_User"}, "level": number,
                    "score": number, "stars": number, "fbID": text},
}


def call(method, path, body):
    request = urllib.request.Request(url + path, json.dumps(body).encode(), headers, method=method)
    with urllib.request.urlopen(request, timeout=30) as answer:
        answer.read()


for name, fields in classes.items():
    call("POST", "/schemas/" + name, {"className": name, "fields": fields})
call("PUT", "/schemas/_User", {"className": "_User", "fields": {"profile": obj, "displayname": text}})
