#pragma once
#include <vector>
// A screen-space overlay: the root of a widget hierarchy, covering the whole screen. Layouts are
// made for a reference resolution; the canvas scales them to the screen, between matching its
// width (match 0) and its height (match 1), blended logarithmically so that a screen twice as wide
// and half as high keeps the scale at the middle setting.
#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace fw {

class Camera;

class Canvas : public Component {
 public:
  Vector2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;
  // Canvases draw in increasing order and take pointers in decreasing order.
  int sortingOrder = 0;
  // Every text on the canvas draws this much larger than its font size (the player's text size); the
  // layout itself keeps its size.
  float textScale = 1.0f;
  // The camera pointer events name as the pressing camera (for mapping them into a world plane).
  WeakRef<Camera> worldCamera;

  // Canvas units to screen pixels.
  float scaleFactor() const;

  // The enabled canvases in the order they were enabled. The UI reads this every frame, so it is
  // kept here rather than searched for among every object of the scene.
  static const std::vector<Canvas*>& enabledCanvases();
  // The enabled canvases that are not inside another, in drawing order: by sorting order, then by the
  // order they were enabled (the later on top).
  static std::vector<Canvas*> RootCanvases();
  void OnEnable() override;
  void OnDisable() override;
  // The rectangle every canvas covers: the whole screen, in pixels.
  static Rect ScreenRect();
};

// The part of the screen not covered by notches and rounded corners, in pixels. The whole screen
// unless a platform (or a test) says otherwise.
class SafeArea {
 public:
  static Rect rect();
  static void Set(const Rect& r);
  static void Reset();
};

}  // namespace fw
