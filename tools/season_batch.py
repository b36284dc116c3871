#!/usr/bin/env python3
"""Plays whole headless seasons on the autopilot, one per seed, side by side on every core, and prints
each seed's standings after the season's last race (the player's place, then everyone's points) with
the batch's game seconds per wall second.

Each seed runs in its own fresh data folder. With --repeat 2 every seed is played twice and the two
reports must be byte-identical (a run is a pure function of binary and seed).

Run from the repository root:
  python3 tools/season_batch.py [--binary build/release/src/app/frostwake] [--seeds 1-8] [--jobs N]
                                [--repeat 1] [--max-seconds 20000]
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

GAME_SECONDS = re.compile(r"Headless: ([0-9.]+) game seconds")


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        if "-" in part:
            lo, hi = part.split("-", 1)
            seeds.extend(range(int(lo), int(hi) + 1))
        elif part:
            seeds.append(int(part))
    return seeds


def default_binary():
    for build in ("build/release", "build/bench", "build/test"):
        path = os.path.join(build, "src/app/frostwake")
        if os.access(path, os.X_OK):
            return path
    return "frostwake"


def play(binary, seed, max_seconds):
    """One season; returns (report text or None, game seconds, wall seconds)."""
    folder = tempfile.mkdtemp(prefix="frostwake-season-")
    try:
        report = os.path.join(folder, "report.json")
        args = [binary, "--headless", "--autopilot", "--season", "--seed", str(seed), "--data-dir", folder,
                "--report", report, "--max-seconds", str(max_seconds)]
        start = time.monotonic()
        done = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        wall = time.monotonic() - start
        found = GAME_SECONDS.findall(done.stderr)
        game = float(found[-1]) if found else 0.0
        if done.returncode != 0 or not os.path.exists(report):
            tail = done.stderr.strip().splitlines()[-1:] or ["no output"]
            print(f"seed {seed}: exit {done.returncode}: {tail[0]}", file=sys.stderr)
            return None, game, wall
        with open(report, encoding="utf-8") as f:
            return f.read(), game, wall
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", default=default_binary())
    parser.add_argument("--seeds", default="1-8")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="seasons at once (default: every core)")
    parser.add_argument("--repeat", type=int, default=1, help="plays of each seed; reports must match")
    parser.add_argument("--max-seconds", type=float, default=20000.0, help="game seconds a season may take")
    options = parser.parse_args()
    if options.jobs < 1 or options.repeat < 1:
        parser.error("--jobs and --repeat take a number of at least 1")

    seeds = parse_seeds(options.seeds)
    runs = [s for s in seeds for _ in range(options.repeat)]
    start = time.monotonic()
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        results = list(pool.map(lambda s: play(options.binary, s, options.max_seconds), runs))
    wall = time.monotonic() - start

    failed = False
    print(f"seasons over seeds {options.seeds}, {options.jobs} at once ({options.binary})")
    print(f"{'seed':>5} {'races':>6} {'place':>6} {'points':<34} {'game_s':>8} {'x_real':>7}")
    for k, seed in enumerate(seeds):
        plays = results[k * options.repeat:(k + 1) * options.repeat]
        text, game, seconds = plays[0]
        if text is None:
            failed = True
            continue
        if any(other[0] != text for other in plays[1:]):
            print(f"seed {seed}: the {options.repeat} reports differ", file=sys.stderr)
            failed = True
        report = json.loads(text)
        season = report.get("season", {})
        # The standings after the last race: a finished season starts the next one from zero.
        final = (season.get("standings") or [season])[-1]
        points = " ".join(str(p) for p in final.get("points", []))
        place = (final.get("places") or [season.get("place", "-")])[0]
        multiple = game / seconds if seconds > 0 else 0.0
        print(f"{seed:5d} {len(report.get('races', [])):6d} {place:>6} {points:<34} "
              f"{game:8.0f} {multiple:7.0f}")
    total = sum(r[1] for r in results)
    print(f"batch: {len(runs)} seasons, {total:.0f} game seconds in {wall:.1f} s wall: "
          f"{total / wall if wall > 0 else 0:.0f} game seconds per wall second")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
