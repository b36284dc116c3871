#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace fw {

enum class LightType { kDirectional };

// A sun: lights lit materials along its object's forward direction.
class Light : public Component {
 public:
  LightType type = LightType::kDirectional;
  Color color = Color::white();
  float intensity = 1.0f;
};

}  // namespace fw
