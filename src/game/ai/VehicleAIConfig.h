#pragma once
// A computer racer's driving settings: its lane across the racing line, the clearance it keeps in
// traffic, and how fast its steering may slide sideways.
#include "engine/scene/Component.h"

namespace frostwake {

class VehicleAIConfig : public fw::Component {
 public:
  float mCenterOffset = 0.0f;  // -1 left edge, 0 centre, +1 right edge
  float mSpacing = 2.0f;       // distance units
  float mTurnSpeed = 5.0f;     // distance units per second

  void Awake() override;
  void OnTrackLineCountChanged(float inOffset) { mCenterOffset = inOffset; }
};

}  // namespace frostwake
