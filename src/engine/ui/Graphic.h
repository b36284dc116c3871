#pragma once
// Base of everything a canvas draws (images, texts): a colour, whether it takes pointers, and the
// quads it adds to the canvas's picture, in screen pixels.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace fw {

class Texture;

struct UiQuad {
  Rect rect;  // screen pixels
  Vector2 uvMin{0, 0}, uvMax{1, 1};
  Color color = Color::white();
  Texture* texture = nullptr;  // null: plain colour
};

class Graphic : public Component {
 public:
  Color color = Color::white();
  // Whether pointers stop here (transparent graphics still do).
  bool raycastTarget = true;
  // Multiplies the colour; buttons set it to show their state.
  Color tint = Color::white();

  // The graphic's rectangle on the screen, in pixels.
  Rect screenRect() const;
  Color drawColor() const;
  virtual void Populate(std::vector<UiQuad>& out) = 0;
};

}  // namespace fw
