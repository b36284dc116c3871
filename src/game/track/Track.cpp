/*
 * Keeps the shared table of pieces by index: each piece enters itself on Awake, and Next treats
 * the table as a ring.
 */
#include "game/track/Track.h"

#include "engine/scene/Log.h"

namespace frostwake {

std::optional<std::vector<Track*>> Track::sTracks;

void Track::AddTrackLineGroup(Track* inTrack, int inIndex) {
  if (inIndex < 0) {
    fw::LogError("Track: Index isn't setup!");
    return;
  }
  if (!sTracks) sTracks.emplace();
  if (static_cast<int>(sTracks->size()) < inIndex + 1) sTracks->resize(inIndex + 1, nullptr);
  if ((*sTracks)[inIndex]) fw::LogError("Track: Index isn't setup!");
  (*sTracks)[inIndex] = inTrack;
}

Track* Track::Next(int inIndex) {
  if (!sTracks || sTracks->empty()) return nullptr;
  int next = inIndex + 1;
  // With three slots, index 2 gives 3, which wraps to 0; an index below -1 also lands on 0.
  if (next >= static_cast<int>(sTracks->size()) || next < 0) next = 0;
  return (*sTracks)[next];
}

void Track::Awake() { AddTrackLineGroup(this, mIndex); }

void Track::OnDestroy() { sTracks.reset(); }

}  // namespace frostwake
