#pragma once
// A racer's visual hub: the skin is built and painted once the racer is set, and the workers on the
// visual object (follow, lean, flame, effects, wreck) learn of it here.
#include "engine/events/Event.h"
#include "game/vehicle/VehicleVis.h"

namespace fw {
class Material;
}

namespace frostwake {

class Ski : public VehicleVis {
 public:
  fw::Event<> HandleVisLoaded;
  fw::Event<fw::Material*> HandleMaterialSet;
  int mIndex = 0;

  void FireVisLoaded() { HandleVisLoaded.Raise(); }
  void FireMaterialSet(fw::Material* inMaterial) { HandleMaterialSet.Raise(inMaterial); }
};

}  // namespace frostwake
