#!/usr/bin/env python3
"""Checks every shipped track file under data/tracks against the race's layout rules.

For each arena and venue of data/settings/Tracks/ArenaHolder.json and each discipline of
data/settings/GameData.json the track must exist and:
  - be of the discipline's type, with ranges in ascending x along the track;
  - give every range one stand per spawn point, every stand at least one target, and stop the
    skier at least 2 units before its shooting position on level ground;
  - finish after the last range, with every finish spot beyond the line;
  - carry exactly one penalty volume after each range when the discipline pays misses with
    loops (penaltyType 1), and none otherwise.
Prints one line per problem and exits with 1 when there is any.

Usage: tools/validate_tracks.py [--data DIR]
"""
import argparse
import json
import os
import sys

NAMES = {1: "Individual", 2: "Sprint", 3: "Pursuit", 4: "MassStart"}


def height_at(profile, x):
    for (x0, y0), (x1, y1) in zip(profile, profile[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * ((x - x0) / (x1 - x0))
    return None


def level(profile, x0, x1):
    h0, h1 = height_at(profile, x0), height_at(profile, x1)
    if h0 is None or h1 is None or h0 != h1:
        return False
    return all(y == h0 for x, y in profile if x0 < x < x1)


def check(track, discipline):
    problems = []
    profile = track["ground"]["profile"]
    if any(b[0] <= a[0] for a, b in zip(profile, profile[1:])):
        problems.append("ground profile x is not ascending")
    spawns = track["spawner"]["spawnPoints"]
    if not spawns:
        problems.append("no spawn points")
    if track["type"] != discipline["disciplineType"]:
        problems.append("track type differs from the discipline settings")
    ranges = track["shootingRanges"]
    if not ranges:
        problems.append("no shooting range")
    last = float("-inf")
    for i, r in enumerate(ranges):
        if not r["position"][0] > last:
            problems.append("range %d is not after the previous range" % i)
        last = r["position"][0]
        if len(r["stands"]) < len(spawns):
            problems.append("range %d has fewer stands than spawn points" % i)
        for s, stand in enumerate(r["stands"]):
            if not stand["targets"]:
                problems.append("range %d stand %d has no targets" % (i, s))
            if stand["shootingPosition"][0] - stand["startingPoint"][0] < 2.0:
                problems.append("range %d stand %d stops too close to its shooting position" % (i, s))
            if not level(profile, stand["startingPoint"][0] - 1.0, stand["shootingPosition"][0] + 6.0):
                problems.append("range %d stand %d is not on level ground" % (i, s))
    finish = track["finishLine"]
    if not finish["box"][0] > last:
        problems.append("the finish line is not after the last range")
    line_end = max(finish["box"][0], finish["box"][3])
    if not finish["finishPositions"]:
        problems.append("no finish positions")
    for spot in finish["finishPositions"]:
        if not spot["pos"][0] > line_end:
            problems.append("a finish position is not beyond the finish line")
    penalties = track.get("penaltyTriggers", [])
    if discipline["penaltyType"] == 1:
        for i, r in enumerate(ranges):
            lo = r["position"][0] + 5.0
            hi = ranges[i + 1]["stands"][0]["startingPoint"][0] if i + 1 < len(ranges) else finish["box"][0]
            n = sum(1 for p in penalties if min(p["box"][0], p["box"][3]) > lo and max(p["box"][0], p["box"][3]) < hi)
            if n != 1:
                problems.append("range %d is not followed by exactly one penalty volume" % i)
    elif penalties:
        problems.append("a time-penalty discipline carries penalty volumes")
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", default=os.path.join(here, "..", "data"))
    args = parser.parse_args()
    settings = os.path.join(args.data, "settings")
    with open(os.path.join(settings, "Tracks", "ArenaHolder.json")) as f:
        arenas = json.load(f)["arenas"]
    with open(os.path.join(settings, "GameData.json")) as f:
        disciplines = json.load(f)["disciplineData"]
    failures = 0
    checked = 0
    for arena in arenas:
        for venue in range(len(arena["venues"])):
            for d in disciplines:
                name = "%d_%d_%s.json" % (arena["data"]["id"], venue, NAMES.get(d["disciplineType"], "?"))
                path = os.path.join(args.data, "tracks", name)
                try:
                    with open(path) as f:
                        track = json.load(f)
                    problems = check(track, d)
                except (OSError, ValueError, KeyError, TypeError) as e:
                    problems = ["unreadable: %s" % e]
                for p in problems:
                    print("%s: %s" % (name, p))
                failures += len(problems)
                checked += 1
    backup = os.path.join(args.data, "tracks", "1_0_Individual.json")
    if not os.path.exists(backup):
        print("the backup track 1_0_Individual.json is missing")
        failures += 1
    print("checked %d tracks, %d problems" % (checked, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
