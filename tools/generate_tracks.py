#!/usr/bin/env python3
"""Writes the shipped track files, data/tracks/<arena>_<venue>_<Discipline>.json.

Every arena of data/settings/Tracks/ArenaHolder.json gets a track for each of its venues and
each discipline of data/settings/GameData.json. The layout follows the discipline: the order of
prone (1) and standing (0) ranges below, penalty volumes after each range where misses are paid
with loops, and one stand per spawn point in every range. Ground between the ranges rolls in
hills drawn from a generator seeded by arena and venue, so a track is the same on every run;
the ground is level around the start, each range and the finish.

Usage: tools/generate_tracks.py [--data DIR]
"""
import argparse
import json
import os
import random

# The aim grid's step in hundredths of a unit, by stage type. A nudge to the grid's corner takes
# the aim off the small prone zone (radius 0.0226); on a standing target (radius 0.0575) it only
# moves the aim toward the zone's edge, and the sway does the rest.
GRID_SPACING = {0: 3, 1: 3}

RANGES = {  # discipline type -> stage types in track order
    1: [1, 0, 1, 0],  # Individual
    2: [1, 0],        # Sprint
    3: [1, 1, 0, 0],  # Pursuit
    4: [1, 1, 0, 0],  # MassStart
}
NAMES = {1: "Individual", 2: "Sprint", 3: "Pursuit", 4: "MassStart"}
LANES = 10
LANE_GAP = 2.0
SEGMENT = 500.0       # track units from the start to the first range and between ranges
TARGETS = 5
SKIER_HEIGHT = 1.0    # height of a placed point above the ground


def box(x0, x1, y0=-100.0, y1=300.0, z0=-10.0, z1=30.0):
    return {"box": [x0, y0, z0, x1, y1, z1]}


def rolling_ground(rng, start, end, profile):
    """Hills between two level zones at height 0: up, a plateau, down, then level again."""
    x = start
    while True:
        rise = rng.choice([6.0, 10.0, 15.0, 20.0])
        up = rise / rng.choice([0.08, 0.12, 0.17, 0.22])
        plateau = rng.choice([0.0, 20.0, 40.0])
        down = rise / rng.choice([0.1, 0.15, 0.2, 0.25])
        level = rng.choice([20.0, 40.0, 60.0])
        if x + up + plateau + down + level > end:
            break
        profile.append([round(x + up, 3), rise])
        if plateau:
            profile.append([round(x + up + plateau, 3), rise])
        x += up + plateau + down
        profile.append([round(x, 3), 0.0])
        x += level
    profile.append([round(end, 3), 0.0])


def track(arena, venue, discipline, penalty_laps, tutorial):
    rng = random.Random(arena * 1000 + venue * 10 + discipline)
    stages = RANGES[discipline]
    range_x = [SEGMENT * (i + 1) for i in range(len(stages))]
    length = SEGMENT * (len(stages) + 1)
    finish_x = length - 50.0

    profile = [[-80.0, 0.0], [100.0, 0.0]]
    zones = [(r - 60.0, r + 40.0) for r in range_x] + [(finish_x - 100.0, length + 80.0)]
    x = 100.0
    for lo, hi in zones:
        rolling_ground(rng, x, lo, profile)
        profile.append([hi, 0.0])
        x = hi
    lanes = [LANE_GAP * i for i in range(LANES)]

    ranges = []
    for r, stage in zip(range_x, stages):
        stands = []
        for z in lanes:
            targets = []
            for k in range(TARGETS):
                ox = r + (k - 2) * 0.25
                origin = [ox, SKIER_HEIGHT + 0.1352, 49.85805 + z]
                center = [ox, SKIER_HEIGHT, 50.0 + z]
                targets.append({"origin": origin, "center": center})
            stands.append({
                "startingPoint": [r - 10.0, SKIER_HEIGHT, z],
                "shootingPosition": [r, SKIER_HEIGHT, z],
                "width": 1, "height": 1, "spacing": GRID_SPACING[stage],
                "targets": targets,
            })
        ranges.append({
            "stageType": stage, "position": [r, SKIER_HEIGHT, 0.0],
            "width": 1, "height": 1, "bossSpacing": GRID_SPACING[stage],
            "proximity": [dict(box(r - 50.0, r + 20.0), alert=0)],
            "stands": stands,
        })

    checkpoints = [box(r - SEGMENT / 2, r - SEGMENT / 2 + 2.0) for r in range_x + [length]]
    pickups = [box(r - SEGMENT * 0.7, r - SEGMENT * 0.7 + 1.0) for r in range_x]
    penalties = [box(r + 12.0, r + 13.0) for r in range_x] if penalty_laps else []

    return {
        "format": "track/1",
        "type": discipline,
        "component": "TutorialTrack" if tutorial else "Track",
        "ground": {"profile": profile, "zRange": [-6.0, LANE_GAP * LANES + 4.0]},
        "spawner": {
            "spawnPoints": [[0.0, SKIER_HEIGHT, z] for z in lanes],
            "mainLane": [0.0, SKIER_HEIGHT, 0.0],
        },
        "startingLine": box(5.0, 6.0),
        "checkpoints": checkpoints,
        "boostPickUps": pickups,
        "shootingRanges": ranges,
        "penaltyTriggers": penalties,
        "finishLine": dict(box(finish_x, finish_x + 2.0),
                           finishPositions=[{"pos": [length, SKIER_HEIGHT, z], "rotY": 90.0} for z in lanes]),
    }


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
    out_dir = os.path.join(args.data, "tracks")
    os.makedirs(out_dir, exist_ok=True)
    count = 0
    for arena in arenas:
        arena_id = arena["data"]["id"]
        for venue_index, _ in enumerate(arena["venues"]):
            for d in disciplines:
                kind = d["disciplineType"]
                data = track(arena_id, venue_index, kind, d["penaltyType"] == 1, arena_id == 0)
                name = "%d_%d_%s.json" % (arena_id, venue_index, NAMES[kind])
                with open(os.path.join(out_dir, name), "w") as f:
                    json.dump(data, f, separators=(",", ":"))
                    f.write("\n")
                count += 1
    print("wrote %d tracks to %s" % (count, out_dir))


if __name__ == "__main__":
    main()
