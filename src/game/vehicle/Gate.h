#pragma once
// The gate carrier's visual hub: the chase gate's object receives its carrier through it.
#include "game/vehicle/VehicleVis.h"

namespace frostwake {

class Gate : public VehicleVis {};

}  // namespace frostwake
