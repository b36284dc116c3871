#pragma once
// A flat coloured rectangle for a graphic's quads: the panels' rims and shadows and the buttons' sheen
// are made of them. Nothing is added for an empty rectangle or a clear colour.
#include <vector>

#include "engine/ui/Graphic.h"

namespace frostwake::ui {

inline void AddPlainQuad(std::vector<fw::UiQuad>& out, fw::Rect inRect, fw::Color inColor) {
  if (inRect.width <= 0 || inRect.height <= 0 || inColor.a <= 0.0f) return;
  fw::UiQuad q;
  q.rect = inRect;
  q.color = inColor;
  out.push_back(q);
}

}  // namespace frostwake::ui
