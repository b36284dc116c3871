#pragma once
// Shows the piece's surface in a special material until the player has seen both tutorials.
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace frostwake {

class TrackTutorialMaterial : public fw::Component {
 public:
  fw::MaterialPtr mMaterial;

  void Awake() override;
};

}  // namespace frostwake
