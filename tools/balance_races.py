#!/usr/bin/env python3
"""Races the example match records over several seeds and input policies with `fiveshot --race`
and prints, per discipline, where the local skier finished against the field.

    tools/balance_races.py [--fiveshot build/release/fiveshot] [--seeds 1-5] [--jobs 4]
                           [--policies idle,clean,best,miss:1,miss:2] [--data DIR] [--markdown] [RECORD ...]

Without records it races every docs/examples/*_match.json. A place counts from 1 (the winner);
"field" is the number of finishers. The result columns are race seconds: the local skier's mean
and the field's best and median, so a policy's gap to the front shows as well as its place.
"""

import argparse
import concurrent.futures
import json
import pathlib
import statistics
import subprocess
import sys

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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("records", nargs="*", type=pathlib.Path)
    parser.add_argument("--fiveshot", default=str(ROOT / "build" / "release" / "fiveshot"))
    parser.add_argument("--seeds", default="1-5")
    parser.add_argument("--policies", default=DEFAULT_POLICIES)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--data", help="the data folder to race with (settings, tracks), as fiveshot --data")
    parser.add_argument("--markdown", action="store_true", help="print Markdown tables")
    args = parser.parse_args()

    records = args.records or sorted((ROOT / "docs" / "examples").glob("*_match.json"))
    seeds = parse_seeds(args.seeds)
    policies = [p for p in args.policies.split(",") if p]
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

    for record in records:
        discipline = json.loads(record.read_text()).get("Discipline", 0)
        title = f"{DISCIPLINES.get(discipline, discipline)} ({record.name}, seeds {args.seeds})"
        header = ["policy", "places", "mean place", "field", "local result", "field best", "field median", "misses"]
        rows = []
        for policy in policies:
            places, results_s, bests, medians, misses, field = [], [], [], [], [], 0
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
