#pragma once
// Scrolls a texture of its object's material at a velocity that grows by an acceleration, for
// moving water and similar surfaces. Nothing in the shipped scenes uses this; kept for scenes that do.
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace fw {
class Material;
}

namespace frostwake {

class VoMaterialScroll : public fw::Component {
 public:
  std::string mPropertyName = "_MainTex";
  fw::Vector2 mAccel;  // texture units per second squared
  fw::Vector2 mVel;    // texture units per second
  fw::Vector2 mOffset;
  // The material of the renderer on the same object (null when there is none).
  fw::Material* mMaterial = nullptr;

  void Awake() override;
  void Update() override;
};

}  // namespace frostwake
