#pragma once
// The gate carrier's visual hub: the chase gate's object receives its carrier through it.
#include "game/vehicle/VehicleVis.h"

namespace frostwake {

class Gate : public VehicleVis {
 public:
  // Half the width between the posts' inner faces, as the gate was built: its judging reads it.
  float mOpeningHalfWidth = 2.0f;
};

}  // namespace frostwake
