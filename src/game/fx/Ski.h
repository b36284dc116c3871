#pragma once
// A racer's visual hub: on top of the binding to its racer, it tells when the skin is built and which
// paint it wears, so the wreck can wear the same.
#include "engine/events/Event.h"
#include "game/fx/VehicleVis.h"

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
