#pragma once
// Paints the wreck's parts with the racer's paint, so the rag-doll is the skier it replaces.
#include "engine/scene/Component.h"

namespace fw {
class Material;
}

namespace frostwake {

class WreckMaterial : public fw::Component {
 public:
  void Awake() override;

 private:
  void OnMaterial(fw::Material* inMaterial);
};

}  // namespace frostwake
