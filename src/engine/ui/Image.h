#pragma once
// A coloured rectangle, optionally showing a texture, optionally filled only in part (from the left).
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace fw {

class Image : public Graphic {
 public:
  enum class Type { kSimple, kFilled };
  TexturePtr sprite;
  Type type = Type::kSimple;
  float fillAmount = 1.0f;  // 0..1 of the width, for kFilled

  void Populate(std::vector<UiQuad>& out) override;
};

}  // namespace fw
