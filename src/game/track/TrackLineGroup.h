#pragma once
// Answers its piece's length and racing-line requests from the lines on the piece's direct children.
#include <vector>

#include "engine/scene/Component.h"
#include "game/track/TrackLine.h"

namespace frostwake {

class Track;

class TrackLineGroup : public fw::Component {
 public:
  int mID = 0;
  Track* mTrack = nullptr;
  std::vector<TrackLine*> mTrackLines;  // line 0 is the reference line

  void Awake() override;

  void OnDistanceRequest(float& inDistance);
  void OnTrackLineInfoRequest(TrackLine::Info& inInfo);

 private:
  // How many pieces one query has been handed through; stops a runaway look-ahead.
  static int sHops;
};

}  // namespace frostwake
