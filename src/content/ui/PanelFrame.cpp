#include "content/ui/PanelFrame.h"

#include <algorithm>

#include "content/ui/PlainQuad.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace frostwake::ui {
using namespace fw;

namespace {

// A band of inWidth around inRect, its corners left out so the band reads as rounded.
void Ring(std::vector<UiQuad>& out, Rect inRect, float inWidth, Color inColor) {
  const float w = inWidth;
  AddPlainQuad(out, {inRect.x, inRect.y - w, inRect.width, w}, inColor);
  AddPlainQuad(out, {inRect.x, inRect.yMax(), inRect.width, w}, inColor);
  AddPlainQuad(out, {inRect.x - w, inRect.y, w, inRect.height}, inColor);
  AddPlainQuad(out, {inRect.xMax(), inRect.y, w, inRect.height}, inColor);
}

}  // namespace

void PanelFrame::Populate(std::vector<UiQuad>& out) {
  const Rect r = screenRect();
  if (r.width <= 0 || r.height <= 0) return;
  const Canvas* canvas = GetComponentInParent<Canvas>();
  const float px = canvas ? canvas->scaleFactor() : 1.0f;
  const Color c = drawColor();
  // The shadow: three widening steps below and to the right, stacked so it darkens towards the panel.
  const float drop = 6.0f * px;
  const Color shade{0, 0, 0.02f, c.a * 0.15f};
  for (int i = 0; i < 3; ++i) {
    const float k = static_cast<float>(i) * 3.0f * px;
    AddPlainQuad(out, {r.x + drop - k, r.y - drop - k, r.width + 2 * k, drop + k}, shade);
    AddPlainQuad(out, {r.xMax(), r.y, drop + k, r.height - drop + k}, shade);
  }
  Ring(out, r, std::max(1.0f, 2.0f * px), {0.45f, 0.72f, 1.0f, c.a * 0.4f});
}

}  // namespace frostwake::ui
