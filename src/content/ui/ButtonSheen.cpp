#include "content/ui/ButtonSheen.h"

#include <algorithm>

#include "content/ui/ButtonLook.h"
#include "content/ui/PlainQuad.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace frostwake::ui {
using namespace fw;

void ButtonSheen::Populate(std::vector<UiQuad>& out) {
  const Image* face = GetComponent<Image>();
  if (!face || !face->isActiveAndEnabled()) return;
  const Rect r = face->screenRect();
  const float faceAlpha = face->drawColor().a;
  if (r.width <= 0 || r.height <= 0 || faceAlpha <= 0.0f) return;
  const Canvas* canvas = GetComponentInParent<Canvas>();
  const float px = canvas ? canvas->scaleFactor() : 1.0f;  // one canvas unit in pixels
  const ButtonLook* look = GetComponent<ButtonLook>();
  const float hover = look ? look->hover() : 0.0f, press = look ? look->press() : 0.0f;
  const float a = faceAlpha * color.a;

  // The resting bevel: light along the top, shade along the foot (less of both while held, as if
  // pressed in).
  const float edge = std::max(1.0f, 3.0f * px), foot = std::max(1.0f, 5.0f * px);
  AddPlainQuad(out, {r.x, r.yMax() - edge, r.width, edge}, {1, 1, 1, a * (0.22f - 0.12f * press)});
  AddPlainQuad(out, {r.x, r.y, r.width, foot}, {0, 0, 0, a * (0.24f - 0.10f * press)});
  AddPlainQuad(out, r, {1, 1, 1, a * 0.13f * hover * (1.0f - press)});
  AddPlainQuad(out, r, {0, 0.02f, 0.08f, a * 0.26f * press});

  // The ring stands off the face as the hover comes in, so the button seems to rise to the pointer.
  if (hover > 0.0f) {
    const float gap = (1.0f + 3.0f * hover) * px, w = std::max(1.0f, 2.5f * px);
    const Color ring{1.0f, 1.0f, 1.0f, a * 0.45f * hover * (1.0f - 0.5f * press)};
    const Rect o{r.x - gap - w, r.y - gap - w, r.width + 2 * (gap + w), r.height + 2 * (gap + w)};
    AddPlainQuad(out, {o.x, o.y, o.width, w}, ring);
    AddPlainQuad(out, {o.x, o.yMax() - w, o.width, w}, ring);
    AddPlainQuad(out, {o.x, o.y + w, w, o.height - 2 * w}, ring);
    AddPlainQuad(out, {o.xMax() - w, o.y + w, w, o.height - 2 * w}, ring);
  }
}

}  // namespace frostwake::ui
