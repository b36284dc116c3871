/*
 * Keeps a fixed table of six looks, each opening with the scene name it belongs to, and one
 * fallback look outside the table. TrackLookFor scans the table by name and hands back a reference
 * to the stored entry, or to the fallback when no name matches. The entries are filled by
 * position, so their values must stay in the order of the struct's fields; two swapped colours or
 * floats would still compile.
 */
#include "content/tracks/TrackLook.h"

#include <array>

namespace frostwake {

using fw::Color;

namespace {

// Each track its own hour and weather: clear noon on the Oval, high thin air over the Sky Oval,
// sunset over Infinity's piers, a cold green-grey overcast in the Loop's forest, a storm at the Cliff,
// crisp alpine light on the Peak.
const std::array<TrackLook, 6> kLooks = {{
    {"Oval", Color(0.16f, 0.40f, 0.82f), Color(0.66f, 0.82f, 0.95f), Color(1.0f, 0.96f, 0.86f), 55.0f, -30.0f, 0.72f,
     Color(0.42f, 0.47f, 0.55f), 0.30f, Color(0.03f, 0.22f, 0.36f), 0.55f, 180.0f, 1100.0f, Color(1, 1, 1),
     Color(0.90f, 0.16f, 0.12f), Color(0.92f, 0.95f, 1.0f), Color(0.45f, 0.42f, 0.40f)},
    {"OvalUp", Color(0.10f, 0.22f, 0.62f), Color(0.82f, 0.88f, 0.98f), Color(1.0f, 0.98f, 0.92f), 62.0f, 20.0f, 0.75f,
     Color(0.46f, 0.50f, 0.60f), 0.55f, Color(0.05f, 0.18f, 0.42f), 0.45f, 250.0f, 1500.0f, Color(0.97f, 0.98f, 1.0f),
     Color(0.95f, 0.70f, 0.10f), Color(0.95f, 0.97f, 1.0f), Color(0.55f, 0.55f, 0.60f)},
    {"Infinity", Color(0.24f, 0.22f, 0.52f), Color(0.98f, 0.62f, 0.40f), Color(1.0f, 0.62f, 0.32f), 16.0f, 70.0f, 0.8f,
     Color(0.42f, 0.36f, 0.44f), 0.35f, Color(0.10f, 0.12f, 0.26f), 0.7f, 160.0f, 950.0f, Color(1.0f, 0.93f, 0.88f),
     Color(0.85f, 0.15f, 0.55f), Color(1.0f, 0.90f, 0.86f), Color(0.40f, 0.30f, 0.30f)},
    {"LoopForest", Color(0.30f, 0.45f, 0.52f), Color(0.70f, 0.80f, 0.78f), Color(0.90f, 0.96f, 0.95f), 42.0f, -120.0f,
     0.62f, Color(0.46f, 0.54f, 0.56f), 0.72f, Color(0.04f, 0.22f, 0.24f), 0.6f, 120.0f, 800.0f,
     Color(0.93f, 0.98f, 0.98f), Color(0.10f, 0.62f, 0.36f), Color(0.88f, 0.94f, 0.94f), Color(0.28f, 0.36f, 0.34f)},
    {"Cliff", Color(0.30f, 0.34f, 0.42f), Color(0.62f, 0.66f, 0.72f), Color(0.92f, 0.90f, 0.86f), 38.0f, 150.0f, 0.6f,
     Color(0.40f, 0.42f, 0.46f), 0.82f, Color(0.04f, 0.12f, 0.18f), 1.1f, 110.0f, 750.0f, Color(0.95f, 0.96f, 0.98f),
     Color(0.95f, 0.78f, 0.10f), Color(0.85f, 0.88f, 0.92f), Color(0.36f, 0.32f, 0.30f)},
    {"Peak", Color(0.05f, 0.18f, 0.55f), Color(0.60f, 0.76f, 0.96f), Color(1.0f, 0.98f, 0.94f), 35.0f, -60.0f, 0.8f,
     Color(0.40f, 0.46f, 0.58f), 0.18f, Color(0.02f, 0.16f, 0.38f), 0.5f, 250.0f, 1600.0f, Color(1, 1, 1),
     Color(0.45f, 0.20f, 0.85f), Color(0.96f, 0.98f, 1.0f), Color(0.32f, 0.30f, 0.34f)},
}};

// Kept out of kLooks so the scan can't run into it. Its colours and numbers repeat the default
// member values in TrackLook.h, so a change to one needs the same change in the other.
const TrackLook kDaylight = {"",
                             Color(0.22f, 0.45f, 0.80f),
                             Color(0.56f, 0.74f, 0.92f),
                             Color(1.0f, 0.95f, 0.85f),
                             50.0f,
                             -30.0f,
                             1.0f,
                             Color(0.42f, 0.46f, 0.52f),
                             0.4f,
                             Color(0.05f, 0.25f, 0.45f),
                             0.6f,
                             150.0f,
                             900.0f,
                             Color(1, 1, 1),
                             Color(0.35f, 0.55f, 0.85f),
                             Color(0.92f, 0.95f, 1.0f),
                             Color(0.45f, 0.42f, 0.40f)};

}  // namespace

// The reference points at a constant of this file, so nothing is copied and callers may keep it
// while the game runs.
const TrackLook& TrackLookFor(std::string_view inScene) {
  // Whole names are compared, case included: "OvalUp" does not stop at the "Oval" entry, and
  // "oval" matches nothing.
  for (const TrackLook& look : kLooks)
    if (look.mScene == inScene) return look;
  // An unknown scene still gets a complete look, so callers have no failure to handle.
  return kDaylight;
}

}  // namespace frostwake
