#!/usr/bin/env python3
"""Runs headless autopilot races over tracks x seeds x difficulty x autopilot skill, in parallel, and
prints how the autopilot placed: for each track, difficulty and skill its mean place, how often it took
each place, the computer racers' deaths and the autopilot's own, the field's spread at the finish (in
seconds), the leader changes and the autopilot's race time (means over the seeds).

At full skill the autopilot drives a clean line, so its place says how hard a level is; the lower skills
show whether a worse driver places worse. When tuning the racers' tables, run this before and after a
change.

Run from the repository root:
  python3 tools/race_table.py [--binary build/release/src/app/frostwake] [--tracks Oval,Peak]
                              [--seeds 1-20] [--laps 3] [--difficulty easy,normal,hard]
                              [--skills 1.0,0.75,0.5] [--jobs N]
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


def run_race(binary, track, seed, laps, difficulty, skill):
    """One race; returns its report's race record, or None (with the reason on stderr)."""
    folder = tempfile.mkdtemp(prefix="frostwake-table-")
    try:
        report = os.path.join(folder, "report.json")
        args = [binary, "--headless", "--autopilot", "--race", track, "--laps", str(laps), "--seed", str(seed),
                "--difficulty", difficulty, "--data-dir", folder, "--report", report]
        if skill < 1.0:  # a build from before the option still runs the full-skill rows
            args += ["--autopilot-skill", format(skill, "f")]
        done = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0 or not os.path.exists(report):
            tail = done.stderr.strip().splitlines()[-1:] or ["no output"]
            print(f"{track} seed {seed} {difficulty} skill {skill}: exit {done.returncode}: {tail[0]}", file=sys.stderr)
            return None
        with open(report, encoding="utf-8") as f:
            races = json.load(f).get("races", [])
        return races[0] if races else None
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def spread_seconds(record):
    """The field's spread at the finish as time: the distance from first to last living racer when the
    race ended, at the race's mean speed. Racer 0 (the autopilot) finishing ends the race, so this is
    about how long the last racer still had to go when the first was home."""
    seconds = record.get("race_seconds", 0.0)
    distance = record.get("race_distance", 0.0)
    if seconds <= 0.0 or distance <= 0.0:
        return 0.0
    return record.get("spread_at_finish", 0.0) / (distance / seconds)


def summarise(records):
    places = [r["places"][0] for r in records if r.get("places")]
    deaths = sum(sum(1 for d in r.get("dead", [])[1:] if d) for r in records)
    own = sum(1 for r in records if r.get("dead", [False])[:1] == [True])
    n = max(len(records), 1)
    spread = sum(spread_seconds(r) for r in records) / n
    changes = sum(r.get("leader_changes", 0) for r in records) / n
    counts = [places.count(p) for p in range(1, 11)]
    mean = sum(places) / len(places) if places else float("nan")
    # The race time says what a lower skill costs before the field turns it into places.
    seconds = sum(r.get("race_seconds", 0.0) for r in records) / n
    return mean, counts, deaths, own, spread, changes, seconds, len(records)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", default=default_binary())
    parser.add_argument("--tracks", default=",".join(TRACKS))
    parser.add_argument("--seeds", default="1-20")
    parser.add_argument("--laps", type=int, default=3)
    parser.add_argument("--difficulty", default=",".join(DIFFICULTIES))
    parser.add_argument("--skills", default="1.0,0.75,0.5", help="autopilot skills, 0 to 1, comma separated")
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    options = parser.parse_args()

    tracks = [t for t in options.tracks.split(",") if t]
    levels = [d for d in options.difficulty.split(",") if d]
    seeds = parse_seeds(options.seeds)
    skills = [float(k) for k in options.skills.split(",") if k]
    if any(not 0.0 <= k <= 1.0 for k in skills):
        parser.error("--skills: each skill is from 0 to 1")
    runs = [(t, d, k, s) for t in tracks for d in levels for k in skills for s in seeds]
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        results = list(pool.map(lambda r: run_race(options.binary, r[0], r[3], options.laps, r[1], r[2]), runs))

    by_cell = {}
    for (track, level, skill, _), record in zip(runs, results):
        if record is not None:
            by_cell.setdefault((track, level, skill), []).append(record)

    print(f"autopilot place over seeds {options.seeds}, {options.laps} laps ({options.binary})")
    print(f"deaths: the computer racers' (ap: the autopilot's own); spread: first to last racer at the finish, s")
    print(f"{'track':<11}{'level':<8}{'skill':>5}{'mean':>6}  {'places 1..10':<31}{'deaths':>7}{'ap':>4}"
          f"{'spread':>8}{'leads':>7}{'time':>9}{'runs':>6}")
    failed = False
    for track in tracks:
        for level in levels:
            for skill in skills:
                records = by_cell.get((track, level, skill), [])
                mean, counts, deaths, own, spread, changes, seconds, n = summarise(records)
                failed |= n != len(seeds)
                line = " ".join(f"{c:2d}" for c in counts)
                print(f"{track:<11}{level:<8}{skill:5.2f}{mean:6.2f}  {line:<31}{deaths:7d}{own:4d}"
                      f"{spread:8.2f}{changes:7.1f}{seconds:9.2f}{n:6d}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
