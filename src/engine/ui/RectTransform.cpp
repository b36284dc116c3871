/*
 * Works out screen rectangles by walking up the hierarchy until a canvas or the top is reached,
 * then applying anchors, size, position and local scale on the way back down. Nothing is cached,
 * so each query repeats the walk and sees the current values.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace fw {
namespace {

// Declared ahead because PlaceOf and ParentPlaced call each other.
RectTransform::Placed PlaceOf(const GameObject& object);

// A canvas covers the screen; an object without a rectangle passes its parent's on.
RectTransform::Placed ParentPlaced(const GameObject& object) {
  if (Transform* parent = object.transform().parent()) return PlaceOf(*parent->gameObject());
  return {Canvas::ScreenRect(), {1, 1}};
}

RectTransform::Placed PlaceOf(const GameObject& object) {
  // The canvas is tested first, so a RectTransform on the same object has no effect, and a nested
  // canvas covers the screen too.
  if (Canvas* c = object.GetComponent<Canvas>()) {
    float s = c->scaleFactor();
    return {Canvas::ScreenRect(), {s, s}};
  }
  if (RectTransform* rt = object.GetComponent<RectTransform>()) return rt->Placement();
  return ParentPlaced(object);
}

}  // namespace

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position) {
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

// For example, Place({1, 1}, {200, 100}, {-20, -20}) under a canvas of 2560x1440 at scale 2 has no
// span and a size of 400x200. Its pivot lands at (2520, 1400) and its lower-left corner at (2120,
// 1200).
RectTransform::Placed RectTransform::Placement() const {
  if (Canvas* c = GetComponent<Canvas>()) {
    float s = c->scaleFactor();
    return {Canvas::ScreenRect(), {s, s}};
  }
  Placed p = ParentPlaced(*gameObject());
  Vector2 pmin = p.rect.position(), psize = p.rect.size();
  Vector2 span = Vector2::Scale(anchorMax - anchorMin, psize);
  Vector2 size = span + Vector2::Scale(sizeDelta, p.scale);
  Vector2 anchorRef = pmin + Vector2::Scale(anchorMin, psize) + Vector2::Scale(pivot, span);
  Vector2 pivotPos = anchorRef + Vector2::Scale(anchoredPosition, p.scale);
  const Vector3& ls = transform().localScale();
  Vector2 local{ls.x, ls.y};
  // Scaling after the pivot's position is fixed makes the widget grow or shrink about that point.
  size = Vector2::Scale(size, local);
  Vector2 min = pivotPos - Vector2::Scale(size, pivot);
  return {Rect(min.x, min.y, size.x, size.y), Vector2::Scale(p.scale, local)};
}

void RectTransform::SetScreenPosition(Vector2 screenPoint) {
  Placed now = Placement();
  Vector2 at = now.rect.position() + Vector2::Scale(now.rect.size(), pivot);
  const Vector3& ls = transform().localScale();
  // The position is in the parent's units: undo this widget's own scale from the placed one.
  Vector2 parentScale{ls.x != 0 ? now.scale.x / ls.x : now.scale.x, ls.y != 0 ? now.scale.y / ls.y : now.scale.y};
  Vector2 d = screenPoint - at;
  // An axis of zero scale is left alone, since no offset could move the widget along it and the
  // division would fail.
  if (parentScale.x != 0) anchoredPosition.x += d.x / parentScale.x;
  if (parentScale.y != 0) anchoredPosition.y += d.y / parentScale.y;
}

Rect RectTransform::screenRect() const { return Placement().rect; }
Vector2 RectTransform::pixelScale() const { return Placement().scale; }
Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

RectTransform::Placed UiPlacement(const GameObject& object) { return PlaceOf(object); }

}  // namespace fw
