/*
 * Tries a track file out and reports the result: a strict read, a trial build, a lap length summed
 * over the built tracks, then a lap limit. Each stage returns early with its fault, so ok is set
 * only after all have passed. Track::sTracks is shared static state, reset before the build so
 * earlier tracks add nothing to the length.
 */
#include "content/tracks/TrackCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/tracks/TrackLoader.h"
#include "engine/scene/World.h"
#include "game/track/Track.h"

namespace frostwake {

TrackCheck TrackCheck::Run(const std::string& inPath, int inMaxLaps) {
  TrackCheck check;
  TrackData data;
  // A file named on the command line is read as strictly as the player's own.
  if (!TrackLoader::ReadFile(inPath, data, check.fault, true)) return check;
  check.pieces = static_cast<int>(data.pieces.size());
  Track::sTracks.reset();
  std::string fault;
  const bool built = TrackLoader::TryBuild(data, fault);
  if (built && Track::sTracks)
    for (Track* track : *Track::sTracks) {
      float d = 0.0f;
      if (track) track->RequestDistance(d);
      check.length += d;
    }
  if (fw::World* world = fw::World::Current()) world->DestroyAll();
  Track::sTracks.reset();
  if (!built) {
    check.fault = inPath + ": " + fault;
    return check;
  }
  // Negated so that a NaN length fails as well.
  if (!(check.length > 1.0f) || !std::isfinite(check.length)) {
    check.fault = inPath + ": its racing lines measure no lap";
    return check;
  }
  // The cast rounds down: a 3,000 m lap gives 333 laps, or inMaxLaps if that is smaller.
  check.maxLaps = static_cast<int>(std::min<float>(static_cast<float>(inMaxLaps), kLongestRace / check.length));
  if (check.maxLaps < 1) {
    check.fault = inPath + ": a lap is longer than the longest race";
    return check;
  }
  check.ok = true;
  return check;
}

std::string TrackCheck::Text(const std::string& inPath) const {
  char length[32];
  std::snprintf(length, sizeof length, "%.1f", this->length);
  return "track: " + inPath + "\nlength: " + length + " m\npieces: " + std::to_string(pieces) +
         "\nlaps: " + std::to_string(maxLaps) + "\nfault: " + (ok ? std::string("none") : fault) + "\n";
}

}  // namespace frostwake
