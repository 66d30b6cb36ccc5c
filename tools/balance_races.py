#!/usr/bin/env python3
"""Races match records over several seeds and input policies with `fiveshot --race` and prints,
per discipline, where the local skier finished against the field.

    tools/balance_races.py [--fiveshot build/release/fiveshot] [--seeds 1-5] [--jobs 4]
                           [--policies idle,clean,best,miss:1,miss:2] [--data DIR] [--markdown]
                           [--server build/release/fiveshot-server --records N] [RECORD ...]

Without records it races every docs/examples/*_match.json. With --server it starts that game
server on a fresh database, registers a player and asks it for N match records of each discipline
(PMduel.php, each cancelled again), and races those: the rivals the server draws. A place counts
from 1 (the winner); "field" is the number of finishers. The result columns are race seconds: the
local skier's mean and the field's best and median, so a policy's gap to the front shows as well
as its place.
"""

import argparse
import concurrent.futures
import json
import pathlib
import statistics
import subprocess
import sys
import tempfile
import urllib.parse
import urllib.request

ROOT = pathlib.Path(__file__).resolve().parent.parent
DISCIPLINES = {1: "Individual", 2: "Sprint", 3: "Pursuit", 4: "MassStart"}
DEFAULT_POLICIES = "idle,boost,clean,best,miss:1,miss:2"


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        if "-" in part:
            lo, hi = part.split("-", 1)
            seeds.extend(range(int(lo), int(hi) + 1))
        elif part:
            seeds.append(int(part))
    return seeds


def run_race(fiveshot, data, record, seed, policy):
    args = [fiveshot, "--headless", "--fast", "--race", str(record), "--seed", str(seed), "--input", policy]
    if data:
        args += ["--data", data]
    done = subprocess.run(args, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} exited {done.returncode}: {done.stderr.strip()}")
    return json.loads(done.stdout.strip().splitlines()[-1])


def place_of_local(result):
    """The local skier's place among the finishers, by result (ties share the better place)."""
    entries = [e for e in result["entries"] if e["result"] > 0]
    local = next(e for e in result["entries"] if e["isUser"])
    return 1 + sum(1 for e in entries if not e["isUser"] and e["result"] < local["result"]), len(entries), local


def post(base, script, fields):
    body = urllib.parse.urlencode(fields).encode()
    with urllib.request.urlopen(base + script, data=body, timeout=30) as reply:
        return reply.read().decode()


def server_records(program, data, count, folder):
    """`count` match records of each discipline from a fresh game server, by discipline."""
    args = [program, "--port", "0", "--db", str(folder / "balance.db")]
    if data:
        args += ["--data", data]
    server = subprocess.Popen(args, stdout=subprocess.PIPE, text=True)
    try:
        line = server.stdout.readline().strip()
        if not line.startswith("listening on "):
            raise RuntimeError(f"{program} did not start: {line!r}")
        base = line[len("listening on "):]
        device = {"deviceID": "balance-device", "gloabalFirebaseID": "0"}
        registered = post(base, "register.php", {"user_name": "Balance", "deviceID": "balance-device",
                                                 "nationality": "Norway;142", "avatar": "1"})
        if not registered.startswith("Success"):
            raise RuntimeError(f"register.php: {registered}")
        profile = json.loads(post(base, "getPlayerProfile.php", {"firebaseID": "0", "initial": "1", **device}))
        session = {"userID": str(profile["userID"]), **device}
        groups = {}
        for discipline in sorted(DISCIPLINES):
            for i in range(count):
                record = post(base, "PMduel.php", {**session, "sport": "1", "venue": "1",
                                                   "discipline": str(discipline)})
                if not record.startswith("{"):
                    raise RuntimeError(f"PMduel.php: {record}")
                path = folder / f"server_{discipline}_{i}.json"
                path.write_text(record)
                groups.setdefault(discipline, []).append(path)
                post(base, "cancelMatch.php", {**session, "paid": ""})
        return groups
    finally:
        server.terminate()
        server.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("records_files", nargs="*", type=pathlib.Path, metavar="RECORD")
    parser.add_argument("--fiveshot", default=str(ROOT / "build" / "release" / "fiveshot"))
    parser.add_argument("--seeds", default="1-5")
    parser.add_argument("--policies", default=DEFAULT_POLICIES)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--data", help="the data folder to race with (settings, tracks), as fiveshot --data")
    parser.add_argument("--markdown", action="store_true", help="print Markdown tables")
    parser.add_argument("--server", help="a fiveshot-server program to draw the records from")
    parser.add_argument("--records", type=int, default=5, help="records of each discipline from --server")
    args = parser.parse_args()

    seeds = parse_seeds(args.seeds)
    policies = [p for p in args.policies.split(",") if p]
    scratch = tempfile.TemporaryDirectory()
    if args.server:
        try:
            drawn = server_records(args.server, args.data, args.records, pathlib.Path(scratch.name))
        except (OSError, RuntimeError, ValueError) as error:
            print(f"balance_races: {error}", file=sys.stderr)
            return 1
        groups = [(f"{DISCIPLINES[d]} ({len(paths)} records from the server, seeds {args.seeds})", paths)
                  for d, paths in drawn.items()]
    else:
        records = args.records_files or sorted((ROOT / "docs" / "examples").glob("*_match.json"))
        groups = [(f"{DISCIPLINES.get(json.loads(r.read_text()).get('Discipline', 0), '?')} ({r.name}, seeds "
                   f"{args.seeds})", [r]) for r in records]
    records = [r for _, paths in groups for r in paths]
    if not records or not seeds or not policies:
        parser.error("nothing to race")

    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for record in records:
            for policy in policies:
                for seed in seeds:
                    jobs[(record, policy, seed)] = pool.submit(run_race, args.fiveshot, args.data, record, seed, policy)
        try:
            results = {key: job.result() for key, job in jobs.items()}
        except RuntimeError as error:
            print(f"balance_races: {error}", file=sys.stderr)
            return 1

    for title, paths in groups:
        header = ["policy", "places", "mean place", "field", "local result", "field best", "field median", "misses"]
        rows = []
        for policy in policies:
            places, results_s, bests, medians, misses, field = [], [], [], [], [], 0
            for record in paths:
                for seed in seeds:
                    result = results[(record, policy, seed)]
                    place, field, local = place_of_local(result)
                    finishers = sorted(e["result"] for e in result["entries"] if e["result"] > 0)
                    places.append(place)
                    results_s.append(local["result"])
                    bests.append(finishers[0])
                    medians.append(statistics.median(finishers))
                    misses.append(local["missedTargets"])
            rows.append([policy, " ".join(str(p) for p in places), f"{statistics.mean(places):.1f}", str(field),
                         f"{statistics.mean(results_s):.1f}", f"{statistics.mean(bests):.1f}",
                         f"{statistics.mean(medians):.1f}", f"{statistics.mean(misses):.1f}"])
        if args.markdown:
            print(f"### {title}\n")
            print("| " + " | ".join(header) + " |")
            print("|" + "---|" * len(header))
            for row in rows:
                print("| " + " | ".join(row) + " |")
            print()
        else:
            print(title)
            widths = [max(len(header[i]), *(len(r[i]) for r in rows)) for i in range(len(header))]
            print("  ".join(h.ljust(w) for h, w in zip(header, widths)))
            for row in rows:
                print("  ".join(c.ljust(w) for c, w in zip(row, widths)))
            print()
    return 0


if __name__ == "__main__":
    sys.exit(main())
