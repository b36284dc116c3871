#pragma once
// One piece of a circuit. Pieces register at their index so that a racing-line query running off the
// end of one piece continues on the next, and the last piece wraps to the first.
#include <optional>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/track/TrackLine.h"

namespace frostwake {

class Track : public fw::Component {
 public:
  // Every piece of the loaded circuit at its index; empty slots are null. Unset (none) until the first
  // piece registers and again as soon as any piece is destroyed.
  static std::optional<std::vector<Track*>> sTracks;

  fw::Request<float> HandleDistanceRequest;
  fw::Request<TrackLine::Info> HandleTrackLineInfoRequest;

  int mIndex = 0;

  void RequestDistance(float& inDistance) { HandleDistanceRequest.Ask(inDistance); }
  void RequestTrackLineInfo(TrackLine::Info& inInfo) { HandleTrackLineInfoRequest.Ask(inInfo); }

  static void AddTrackLineGroup(Track* inTrack, int inIndex);
  // The piece that follows inIndex round the circuit, or null when there is none.
  static Track* Next(int inIndex);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace frostwake
