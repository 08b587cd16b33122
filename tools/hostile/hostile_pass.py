#!/usr/bin/env python3
"""The hostile pass: every file the game reads, made hostile, thrown at the
sanitizer build. Run by tools/hostile/hostile_pass.sh (which builds it first).

Each case plants one hostile input (a file truncated, nested, huge, out of
range, binary; a link, a folder or a pipe where a file should be; an odd
command line), runs the headless game (or the level checker) on it and sorts
the run:
- crash: a sanitizer report, a signal, or an exit code other than 0 and 2;
- hang: not done within the time bound;
- lost records: the player's level records (or the bytes of a player file the
  game could not read) are no longer in the data folder afterwards;
- followed: a file a planted link points at was changed.
Then the game is killed with SIGKILL at random moments while it saves, and run
on a full disk (a small tmpfs, when this runs as root; skipped otherwise).
"""
import concurrent.futures
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build/sanitize"
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GAME = os.path.join(BUILD, "sugartide")
CHECK = os.path.join(BUILD, "tools", "levelcheck", "sugartide-levelcheck")
ASSETS = os.path.join(ROOT, "assets")
TIMEOUT = 120  # seconds of real time, under the sanitizers
JOBS = int(os.environ.get("SUGARTIDE_JOBS", "3"))

ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
           ASAN_OPTIONS="detect_leaks=1:abort_on_error=1",
           UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
ENV.pop("SUGARTIDE_RESOURCES", None)

RECORDS = [(1, 5000, 3), (2, 7000, 2), (3, 120, 1)]
DEEP = "[" * 70000 + "]" * 70000


# ---------------------------------------------------------------- player data

def player_document(coin=120, opened=4, total=100, records=RECORDS, extra=""):
    recs = ",".join('{"level_number":%d,"level_score":%d,"level_star":%d}' % r for r in records)
    return ('{"player_coin":%s,"opened_level":%s,"single_breaker":1,"row_breaker":2,"column_breaker":3,'
            '"rainbow_breaker":4,"oven_breaker":5,"begin_five_moves":6,"begin_rainbow":7,'
            '"begin_bomb_breaker":8,"level_statistics":[%s],"total_levels_score":%s%s}'
            % (coin, opened, recs, total, extra))


def encode(text):
    """The player data stream around a document, as GameDataStream writes it."""
    if isinstance(text, str):
        text = text.encode()
    out = bytes([0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0]) + bytes([6, 1, 0, 0, 0])
    n = len(text)
    while n >= 0x80:
        out += bytes([(n & 0x7F) | 0x80])
        n >>= 7
    return out + bytes([n]) + text + bytes([0x0B])


def documents_in(data_dir):
    """Every player document readable in the folder: cookie.dat and the kept copies."""
    docs = []
    for name in os.listdir(data_dir):
        if not name.startswith("cookie.dat"):
            continue
        path = os.path.join(data_dir, name)
        if not os.path.isfile(path) or os.path.islink(path):
            continue
        raw = open(path, "rb").read()
        start, end = raw.find(b"{"), raw.rfind(b"}")
        if start < 0 or end < start:
            continue
        try:
            docs.append(json.loads(raw[start:end + 1].decode("utf-8", "replace")))
        except (ValueError, RecursionError):
            pass
    return docs


def records_kept(data_dir, records=RECORDS):
    """Each record is in some document of the folder with at least its score and stars."""
    for level, score, stars in records:
        found = False
        for doc in documents_in(data_dir):
            for r in doc.get("level_statistics", []) if isinstance(doc, dict) else []:
                try:
                    if (int(r["level_number"]) == level and int(r["level_score"]) >= score
                            and int(r["level_star"]) >= stars):
                        found = True
                except (KeyError, TypeError, ValueError):
                    pass
        if not found:
            return False
    return True


def bytes_kept(data_dir, name, planted):
    """The planted bytes are still in the folder: unchanged, or kept aside."""
    for entry in os.listdir(data_dir):
        if entry == name or entry.startswith(name + ".broken-"):
            path = os.path.join(data_dir, entry)
            if os.path.isfile(path) and not os.path.islink(path) and open(path, "rb").read() == planted:
                return True
    return False


# ---------------------------------------------------------------- hostile forms

def hostile_texts(sample, numbers):
    """(kind, bytes) of one JSON reader, from a valid sample text."""
    s = sample.encode()
    cases = [
        ("truncated to nothing", b""),
        ("truncated to a third", s[: len(s) // 3]),
        ("truncated by one byte", s[:-1]),
        ("nested 70000 deep", DEEP.encode()),
        ("nested value", s.rstrip()[:-1] + b',"hostile":' + DEEP.encode() + b"}"),
        ("huge: 5 MB", s.rstrip()[:-1] + b',"pad":"' + b" " * (5 << 20) + b'"}'),
        ("long value: 3 MB", s.rstrip()[:-1] + b',"long":"' + b"x" * (3 << 20) + b'"}'),
        ("binary", bytes(random.Random(7).randrange(256) for _ in range(4096))),
        ("not UTF-8", s.replace(b'"', b'"\xff', 1)),
    ]
    for i, text in enumerate(numbers):
        cases.append(("out of range %d" % (i + 1), text.encode()))
    return cases


def plants_for_file(name, sample, numbers):
    """(kind, planter) for a file the game reads from its data folder."""
    out = []
    for kind, data in hostile_texts(sample, numbers):
        out.append((kind, lambda d, data=data: write(os.path.join(d, name), data)))
    out += special_plants(name)
    return out


def special_plants(name):
    def link_to_victim(d):
        victim = os.path.join(d, "..", "victim")
        write(victim, b"precious")
        os.symlink(os.path.abspath(victim), os.path.join(d, name))

    def link_to_zero(d):
        os.symlink("/dev/zero", os.path.join(d, name))

    def dangling(d):
        os.symlink(os.path.join(d, "nowhere"), os.path.join(d, name))

    def folder(d):
        os.mkdir(os.path.join(d, name))

    def fifo(d):
        os.mkfifo(os.path.join(d, name))

    def link_at_temporary(d):
        # A link where older builds put a save's bytes first.
        victim = os.path.join(d, "..", "victim")
        write(victim, b"precious")
        os.symlink(os.path.abspath(victim), os.path.join(d, name + ".tmp"))

    return [("symlink to a file", link_to_victim), ("symlink to /dev/zero", link_to_zero),
            ("dangling symlink", dangling), ("folder", folder), ("fifo", fifo),
            ("symlink at the temporary", link_at_temporary)]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# ---------------------------------------------------------------- running

class Result:
    def __init__(self, reader, kind):
        self.reader, self.kind = reader, kind
        self.crash = self.hang = self.lost = self.followed = False
        self.note = ""


def run(args, env=None, timeout=TIMEOUT):
    try:
        p = subprocess.run(args, env=env or ENV, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           timeout=timeout)
        return p.returncode, p.stdout.decode("utf-8", "replace")
    except subprocess.TimeoutExpired as e:
        return None, (e.stdout or b"").decode("utf-8", "replace")


def judge(result, rc, out):
    if rc is None:
        result.hang = True
        result.note = "no end within %d s" % TIMEOUT
    elif rc not in (0, 1, 2) or "Sanitizer" in out or "runtime error:" in out:
        result.crash = True
        result.note = "exit %s: %s" % (rc, " | ".join(out.strip().splitlines()[-3:])[:300])


def victim_intact(work):
    """Every file a planted link points at still holds what it held."""
    for folder, _, files in os.walk(work):
        for f in files:
            path = os.path.join(folder, f)
            if f == "victim" and not os.path.islink(path) and open(path, "rb").read() != b"precious":
                return False
    return True


def data_case(reader, kind, name, planter, args, check_records=True):
    """Plants into a data folder beside a valid cookie.dat (unless the plant is cookie.dat)."""
    r = Result(reader, kind)
    work = tempfile.mkdtemp(prefix="sugartide-hostile-")
    data = os.path.join(work, "data")
    os.mkdir(data)
    try:
        if name != "cookie.dat":
            write(os.path.join(data, "cookie.dat"), encode(player_document()))
        planter(data)
        planted = None
        path = os.path.join(data, name)
        if os.path.isfile(path) and not os.path.islink(path):
            planted = open(path, "rb").read()
        rc, out = run([GAME, "--headless", "--data-dir", data] + args)
        judge(r, rc, out)
        if name != "cookie.dat":
            r.lost = not records_kept(data)
        elif check_records == "records":
            r.lost = not records_kept(data)  # a file that reads keeps its records
        elif check_records and planted is not None:
            # One that reads keeps its records; one that does not is kept as it was.
            r.lost = not (records_kept(data) or bytes_kept(data, name, planted))
        r.followed = not victim_intact(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return r


def resource_case(reader, kind, relative, planter, args):
    """Plants into a resource folder searched before the game's own."""
    r = Result(reader, kind)
    work = tempfile.mkdtemp(prefix="sugartide-hostile-")
    overlay = os.path.join(work, "Resources")
    data = os.path.join(work, "data")
    os.makedirs(overlay)
    os.mkdir(data)
    try:
        write(os.path.join(data, "cookie.dat"), encode(player_document()))
        planter(os.path.join(work, os.path.dirname(relative)), os.path.basename(relative))
        roots = [overlay, os.path.join(ASSETS, "Resources"), os.path.join(BUILD, "generated", "Resources")]
        env = dict(ENV, SUGARTIDE_RESOURCES=":".join(roots))
        rc, out = run([GAME, "--headless", "--data-dir", data] + args, env=env)
        judge(r, rc, out)
        r.lost = not records_kept(data)
        r.followed = not victim_intact(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return r


def checker_case(kind, planter):
    r = Result("sugartide-levelcheck", kind)
    work = tempfile.mkdtemp(prefix="sugartide-hostile-")
    try:
        planter(os.path.join(work, "Levels"), "1.json")
        rc, out = run([CHECK, os.path.join(work, "Levels")])
        if rc == 1:
            rc = 0  # faults found is the checker's answer
        judge(r, rc, out)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return r


def resource_plants(sample, numbers):
    """(kind, planter(dir, name)) for a resource file."""
    out = []
    for kind, data in hostile_texts(sample, numbers):
        out.append((kind, lambda d, n, data=data: write(os.path.join(d, n), data)))
    for kind, _ in special_plants("x"):
        def plant(d, n, kind=kind):
            os.makedirs(d, exist_ok=True)
            dict(special_plants(n))[kind](d)
        out.append((kind, plant))
    return out


def cases():
    sample_doc = player_document()
    level = open(os.path.join(ASSETS, "Resources", "Levels", "1.json")).read()
    config = open(os.path.join(ASSETS, "config", "configure.json")).read()
    prefab_rel = "Prefabs/Cookies/blue.json"
    prefab_path = os.path.join(ASSETS, "Resources", prefab_rel)
    if not os.path.exists(prefab_path):
        prefab_rel = os.path.relpath(next(os.path.join(dp, f) for dp, _, fs in
                                          os.walk(os.path.join(ASSETS, "Resources", "Prefabs")) for f in fs
                                          if f.endswith(".json")), os.path.join(ASSETS, "Resources"))
        prefab_path = os.path.join(ASSETS, "Resources", prefab_rel)
    prefab = open(prefab_path).read()
    snapshot = open(os.path.join(ROOT, "fuzz", "corpus", "snapshot", "level1.json")).read()
    map_args = ["--scene", "Map", "--frames", "60"]
    play_args = ["--level", "1", "--frames", "240"]
    jobs = []

    # cookie.dat: the stream around each hostile document, and the stream itself broken.
    numbers = [player_document(coin=2147483648), player_document(opened=2147483647),
               player_document(records=RECORDS + [(2147483647, 2147483647, 2147483647)]),
               player_document(records=RECORDS + [(-5, -1, 99)]), player_document(total=-2147483648),
               player_document(extra=',"x":1e400')]
    for kind, data in hostile_texts(sample_doc, numbers):
        wrapped = encode(data)
        keep = "records" if kind.startswith("out of range") else True
        jobs.append(lambda k=kind, w=wrapped, keep=keep: data_case(
            "cookie.dat", k + " (in the stream)", "cookie.dat",
            lambda d: write(os.path.join(d, "cookie.dat"), w), map_args, keep))
    good = encode(sample_doc)
    for kind, data in [("stream cut by one byte", good[:-1]), ("stream cut at the header", good[:10]),
                       ("stream length past the end", good[:22] + b"\xff\xff\xff\x7f" + good[23:]),
                       ("bytes after the stream", good + b"trailing"),
                       ("numbers with white space", encode(sample_doc.replace(':120', ':" 120\\t"')))]:
        keep = "records" if kind in ("bytes after the stream", "numbers with white space") else True
        jobs.append(lambda k=kind, w=data, keep=keep: data_case(
            "cookie.dat", k, "cookie.dat", lambda d: write(os.path.join(d, "cookie.dat"), w), map_args, keep))
    for kind, planter in special_plants("cookie.dat"):
        jobs.append(lambda k=kind, p=planter: data_case("cookie.dat", k, "cookie.dat", p, map_args, False))

    # The other files of the data folder.
    others = {
        "prefs.json": (json.dumps({"ints": {"sound_on": 1, "music_on": 0}, "floats": {},
                                   "strings": {"exit_date_time": "12/23/2026 10:00:00 +00:00"}}),
                       ['{"ints":{"a":2147483648}}', '{"floats":{"a":1e400}}',
                        '{"strings":{"a":"' + "x" * 5000 + '"}}']),
        "store_pending.json": ('["sugartide.coins.100"]', ['[' + ",".join(['"p"'] * 1000) + ']']),
        "notifications.json": (json.dumps({"notifications": [{"id": 1, "title": "t", "text": "x",
                                                               "smallIcon": "i", "fireAt": 1900000000}]}),
                               ['{"notifications":[{"id":2147483647,"title":"t","text":"x","smallIcon":"i",'
                                '"fireAt":1}]}']),
        "services.json": ('{"network": false}', ['{"network": 5}']),
        "games_service.json": ('{"achievements": {"sugartide.achievement.level_10": 100}, "leaderboards": {}}',
                               ['{"achievements": {"a": 1e400}}',
                                '{"leaderboards": {"a": 18446744073709551615}}']),
        "analytics.jsonl": ('{"event":"level_start"}\n', []),
        "analytics-outbox.jsonl": ('{"event":"level_start"}\n', ['{"event":' + "1" * 5000 + "}\n"]),
    }
    for name, (sample, nums) in others.items():
        for kind, planter in plants_for_file(name, sample, nums):
            jobs.append(lambda n=name, k=kind, p=planter: data_case(n, k, n, p, map_args))

    # Resources: a level, the configuration, a prefab.
    for reader, rel, sample, nums, args in [
            ("level file", "Resources/Levels/1.json", level,
             [level.replace('"width":9', '"width":2147483648'), level.replace('"9"', '"-9"')], play_args),
            ("configuration", "config/configure.json", config,
             ['{"scoreItem": 2147483647}', '{"maxLevel": -1}', '{"lifeRecoveryHour": 1e400}'], map_args),
            ("prefab", "Resources/" + prefab_rel, prefab, ['{"name":"x","rotation":1e400}'], play_args)]:
        for kind, planter in resource_plants(sample, nums):
            jobs.append(lambda r=reader, k=kind, rel=rel, p=planter, a=args: resource_case(r, k, rel, p, a))

    # A snapshot given on the command line.
    for kind, planter in resource_plants(snapshot, ['{"version":1,"level":2147483648}',
                                                    '{"version":1,"level":1,"score":2147483647}']):
        def snap(k=kind, p=planter):
            r = Result("snapshot", k)
            work = tempfile.mkdtemp(prefix="sugartide-hostile-")
            try:
                data = os.path.join(work, "data")
                os.mkdir(data)
                p(work, "snap.json")
                rc, out = run([GAME, "--headless", "--data-dir", data, "--snapshot",
                               os.path.join(work, "snap.json"), "--frames", "120"])
                judge(r, rc, out)
                r.followed = not victim_intact(work)
            finally:
                shutil.rmtree(work, ignore_errors=True)
            return r
        jobs.append(snap)

    # The level checker over a folder with the hostile level.
    for kind, planter in resource_plants(level, [level.replace('"width":9', '"width":300')]):
        jobs.append(lambda k=kind, p=planter: checker_case(k, p))

    # The command line.
    for kind, args in [("huge size", ["--size", "2147483647x2147483647"]),
                       ("huge frame rate", ["--step-fps", "2147483647", "--frames", "10"]),
                       ("huge level", ["--level", "2147483647", "--frames", "10"]),
                       ("negative frames", ["--frames", "-1"]),
                       ("long argument", ["--" + "x" * 100000]),
                       ("seed past 64 bits", ["--seed", "99999999999999999999999"]),
                       ("screenshot into a missing folder", ["--frames", "5", "--screenshot", "/nonexistent/x/y.png"]),
                       ("screenshot onto a folder", ["--frames", "5", "--screenshot", "/tmp"]),
                       ("snapshot from a folder", ["--snapshot", "/tmp", "--frames", "5"])]:
        def cli(k=kind, a=args):
            r = Result("command line", k)
            work = tempfile.mkdtemp(prefix="sugartide-hostile-")
            try:
                rc, out = run([GAME, "--headless", "--data-dir", work] + a)
                judge(r, rc, out)
            finally:
                shutil.rmtree(work, ignore_errors=True)
            return r
        jobs.append(cli)
    return jobs


# ---------------------------------------------------------------- kill -9 and a full disk

def kill_cases(count):
    """SIGKILL at random moments of a run that saves; the records must survive every one."""
    results = []
    work = tempfile.mkdtemp(prefix="sugartide-hostile-kill-")
    data = os.path.join(work, "data")
    os.mkdir(data)
    pick = random.Random(19)
    try:
        # A total below the records' sum: every start saves the player data.
        write(os.path.join(data, "cookie.dat"), encode(player_document(total=0)))
        for n in range(count):
            r = Result("kill -9 while saving", "kill %d" % (n + 1))
            p = subprocess.Popen([GAME, "--headless", "--data-dir", data, "--scene", "Map", "--frames", "600"],
                                 env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(pick.uniform(0.05, 2.5))
            p.send_signal(signal.SIGKILL)
            p.wait()
            r.lost = not records_kept(data) or not os.path.isfile(os.path.join(data, "cookie.dat"))
            # The next start reads what the killed one left, with no complaint about the file.
            rc, out = run([GAME, "--headless", "--data-dir", data, "--scene", "Map", "--frames", "5"])
            judge(r, rc, out)
            if "unreadable" in out:
                r.lost = True
                r.note = out.strip().splitlines()[0][:200]
            write(os.path.join(data, "cookie.dat"), encode(player_document(total=0)))
            results.append(r)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return results


def full_disk_case():
    r = Result("full disk", "tmpfs of 256 KB, filled")
    if os.geteuid() != 0 or not shutil.which("mount"):
        return None
    mnt = tempfile.mkdtemp(prefix="sugartide-hostile-disk-")
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=256k", "tmpfs", mnt],
                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
        os.rmdir(mnt)
        return None
    try:
        data = os.path.join(mnt, "data")
        os.mkdir(data)
        original = encode(player_document(total=0))  # a start that saves
        write(os.path.join(data, "cookie.dat"), original)
        write(os.path.join(data, "prefs.json"), b'{"ints":{"sound_on":1}}')
        try:
            with open(os.path.join(mnt, "filler"), "wb") as f:
                while True:
                    f.write(b"\0" * 4096)
                    f.flush()
        except OSError:
            pass
        rc, out = run([GAME, "--headless", "--data-dir", data, "--scene", "Map", "--frames", "60"])
        judge(r, rc, out)
        r.lost = open(os.path.join(data, "cookie.dat"), "rb").read() != original
        lines = [l for l in out.splitlines() if "No space left on device" in l]
        stores = {l.split(":")[0] for l in lines}
        if len(lines) != len(stores):
            r.note = "a store said it more than once: " + " | ".join(lines)[:300]
    finally:
        subprocess.run(["umount", mnt])
        os.rmdir(mnt)
    return r


def main():
    for exe in (GAME, CHECK):
        if not os.access(exe, os.X_OK):
            print("no %s: build the sanitize preset first" % exe)
            return 2
    jobs = cases()
    started = time.time()
    with concurrent.futures.ThreadPoolExecutor(max_workers=JOBS) as pool:
        results = list(pool.map(lambda job: job(), jobs))
    results += kill_cases(int(os.environ.get("SUGARTIDE_KILLS", "30")))
    disk = full_disk_case()
    if disk is None:
        print("== full disk: skipped (needs root and a tmpfs mount)")
    else:
        results.append(disk)
    bad = [r for r in results if r.crash or r.hang or r.lost or r.followed or r.note.startswith("a store")]
    for r in bad:
        what = ", ".join(w for w, on in [("crash", r.crash), ("hang", r.hang), ("lost records", r.lost),
                                         ("followed a link", r.followed)] if on) or "message"
        print("== %s / %s: %s %s" % (r.reader, r.kind, what, r.note))
    readers = sorted({r.reader for r in results})
    print("== hostile pass: %d cases over %d readers in %.0f s: crashes %d, hangs %d, lost records %d, "
          "links followed %d" % (len(results), len(readers), time.time() - started,
                                 sum(r.crash for r in results), sum(r.hang for r in results),
                                 sum(r.lost for r in results), sum(r.followed for r in results)))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
