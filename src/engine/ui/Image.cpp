/*
 * Emits at most one quad, skipping those with no area or no opacity.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

namespace fw {

void Image::Populate(std::vector<UiQuad>& out) {
  UiQuad q;
  q.rect = screenRect();
  q.color = drawColor();
  q.texture = sprite.get();
  if (type == Type::kFilled) {
    float f = Mathf::Clamp01(fillAmount);
    if (f <= 0.0f) return;
    q.rect.width *= f;
    // Cropping the texture along with the width avoids squashing it: 0.25 shows its left quarter.
    q.uvMax.x = f;
  }
  if (q.rect.width <= 0 || q.rect.height <= 0 || q.color.a <= 0.0f) return;
  out.push_back(q);
}

}  // namespace fw
