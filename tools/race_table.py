#!/usr/bin/env python3
"""Runs headless autopilot races over tracks x seeds x difficulty, in parallel, and prints how the
autopilot placed: for each track and difficulty its mean place, how often it took each place, the
racers' deaths, the field's spread at the finish and the leader changes (means over the seeds).

The autopilot drives a clean line, so its place says how hard a level is: when tuning the racers'
tables, run this before and after a change.

Run from the repository root:
  python3 tools/race_table.py [--binary build/release/src/app/frostwake] [--tracks Oval,Peak]
                              [--seeds 1-20] [--laps 3] [--difficulty easy,normal,hard] [--jobs N]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

TRACKS = ["Oval", "OvalUp", "Infinity", "LoopForest", "Cliff", "Peak"]
DIFFICULTIES = ["easy", "normal", "hard"]


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        if "-" in part:
            lo, hi = part.split("-", 1)
            seeds.extend(range(int(lo), int(hi) + 1))
        else:
            seeds.append(int(part))
    return seeds


def default_binary():
    for build in ("build/release", "build/test"):
        path = os.path.join(build, "src/app/frostwake")
        if os.access(path, os.X_OK):
            return path
    return "frostwake"


def run_race(binary, track, seed, laps, difficulty):
    """One race; returns its report's race record, or None (with the reason on stderr)."""
    folder = tempfile.mkdtemp(prefix="frostwake-table-")
    try:
        report = os.path.join(folder, "report.json")
        args = [binary, "--headless", "--autopilot", "--race", track, "--laps", str(laps), "--seed", str(seed),
                "--difficulty", difficulty, "--data-dir", folder, "--report", report]
        done = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0 or not os.path.exists(report):
            tail = done.stderr.strip().splitlines()[-1:] or ["no output"]
            print(f"{track} seed {seed} {difficulty}: exit {done.returncode}: {tail[0]}", file=sys.stderr)
            return None
        with open(report, encoding="utf-8") as f:
            races = json.load(f).get("races", [])
        return races[0] if races else None
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def summarise(records):
    places = [r["places"][0] for r in records if r.get("places")]
    deaths = sum(sum(1 for d in r.get("dead", []) if d) for r in records)
    spread = sum(r.get("spread_at_finish", 0.0) for r in records) / max(len(records), 1)
    changes = sum(r.get("leader_changes", 0) for r in records) / max(len(records), 1)
    counts = [places.count(p) for p in range(1, 11)]
    mean = sum(places) / len(places) if places else float("nan")
    return mean, counts, deaths, spread, changes, len(records)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", default=default_binary())
    parser.add_argument("--tracks", default=",".join(TRACKS))
    parser.add_argument("--seeds", default="1-20")
    parser.add_argument("--laps", type=int, default=3)
    parser.add_argument("--difficulty", default=",".join(DIFFICULTIES))
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    options = parser.parse_args()

    tracks = [t for t in options.tracks.split(",") if t]
    levels = [d for d in options.difficulty.split(",") if d]
    seeds = parse_seeds(options.seeds)
    runs = [(t, d, s) for t in tracks for d in levels for s in seeds]
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        results = list(pool.map(lambda r: run_race(options.binary, r[0], r[2], options.laps, r[1]), runs))

    by_cell = {}
    for (track, level, _), record in zip(runs, results):
        if record is not None:
            by_cell.setdefault((track, level), []).append(record)

    print(f"autopilot place over seeds {options.seeds}, {options.laps} laps ({options.binary})")
    print(f"{'track':<11}{'level':<8}{'mean':>6}  {'places 1..10':<31}{'deaths':>7}{'spread':>8}{'leads':>7}{'runs':>6}")
    failed = False
    for track in tracks:
        for level in levels:
            records = by_cell.get((track, level), [])
            mean, counts, deaths, spread, changes, n = summarise(records)
            failed |= n != len(seeds)
            line = " ".join(f"{c:2d}" for c in counts)
            print(f"{track:<11}{level:<8}{mean:6.2f}  {line:<31}{deaths:7d}{spread:8.1f}{changes:7.1f}{n:6d}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
