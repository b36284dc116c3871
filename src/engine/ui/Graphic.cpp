/*
 * Takes a graphic's rectangle from UiPlacement and multiplies colour by tint per channel, alpha
 * included.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace fw {

Rect Graphic::screenRect() const { return UiPlacement(*gameObject()).rect; }

Color Graphic::drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

}  // namespace fw
