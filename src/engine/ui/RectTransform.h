#pragma once
// Placement of a widget inside its parent's rectangle: anchors (fractions of the parent), a pivot
// (fraction of itself), a size added to the anchors' span and a position of the pivot from the
// anchors' reference point. Units are the canvas's; the canvas turns them into screen pixels.
// The object's local scale scales the widget (and everything below it) about its pivot.
#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace fw {

class Canvas;

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};
  Vector2 anchoredPosition{0.0f, 0.0f};

  // Fills the parent (anchors 0..1, no size of its own).
  void Stretch();
  // Fixed size at an anchor point of the parent, the pivot at the same point of itself.
  void Place(Vector2 anchor, Vector2 size, Vector2 position = {0, 0});

  // Moves the widget so that its pivot sits at a screen point (pixels).
  void SetScreenPosition(Vector2 screenPoint);
  // Where the widget is on the screen, in pixels from the lower-left corner.
  Rect screenRect() const;
  // Canvas units to pixels at this widget (the canvas's scale times the scales above it).
  Vector2 pixelScale() const;
  // The canvas this widget draws on (the nearest up the hierarchy); null when there is none.
  Canvas* canvas() const;

  struct Placed {
    Rect rect;
    Vector2 scale{1, 1};
  };
  Placed Placement() const;
};

}  // namespace fw

namespace fw {
// Where an object's widget sits: its own rectangle, a canvas's, or its parent's when it has none.
RectTransform::Placed UiPlacement(const GameObject& object);
}  // namespace fw
