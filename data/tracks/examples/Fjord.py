"""Fjord: a worked example of a track of one's own, not in the season.

Build it from the repository root, check it, and drop it in the data folder's tracks folder to race it:

    python3 tools/make_tracks.py --description data/tracks/examples/Fjord.py --out data/tracks/examples
    frostwake --check-track data/tracks/examples/Fjord.json
    mkdir -p ~/.local/share/frostwake/tracks
    cp data/tracks/examples/Fjord.json ~/.local/share/frostwake/tracks/
    frostwake --race Fjord                 (or pick "Fjord" in the hub's Free race)
"""


def describe(m):
    # A bean-shaped lap: a long straight along the shore, a wide right-hander, a short back straight
    # with a left kink, and a tight hairpin home, closed back onto the start.
    path = (m.Path((0, 0), 0).straight(700).arc(420, 150).straight(300).arc(500, -30).straight(250)
            .arc(260, 150).close(0.9))
    lap = path.hs
    # A rise over the headland and back down to the water's edge.
    heights = [(0, 12.0), (0.3 * lap, 12.0), (0.5 * lap, 48.0), (0.7 * lap, 30.0), (0.9 * lap, 12.0)]

    def scenery(course, rnd):
        # Grey rock walls stand back from the course on the outside of the first turn.
        rocks = []
        for i in range(0, course.n, 60):
            pos, t, u, r = course.at(i * course.ds)
            if rnd.random() < 0.5:
                c = m.add(pos, m.mul(r, course.width / 2 + 80))
                h = round(rnd.uniform(40, 120), 1)
                rocks.append({"kind": "cliff", "center": m.r3((c[0], h / 2 - 10, c[2])), "size": [40, h, 60],
                              "yaw": round(rnd.uniform(0, 90), 1)})
        return {"objects": rocks}

    # Late evening in a cold fjord: a low sun, a deep green sea and teal kerbs; the rest is daylight.
    look = {"sky_zenith": [0.12, 0.20, 0.42], "sky_horizon": [0.86, 0.70, 0.58], "sun_color": [1.0, 0.78, 0.56],
            "sun_pitch": 22.0, "sun_yaw": 40.0, "sea_color": [0.02, 0.18, 0.20], "fog_start": 140.0,
            "fog_end": 1000.0, "edge_color": [0.05, 0.65, 0.70]}
    return m.build("Fjord", path, heights, 80.0, 3.0, [(0, 0.5 * lap), (0.5 * lap, lap)], 0.0, max_bank=18.0,
                   bank_radius=400.0, scenery=scenery, title="Fjord", look=look)
