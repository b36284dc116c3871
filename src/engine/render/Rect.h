/*
 * Holds a rectangle as its corner and size, and works out the far edges and the centre from them
 * on each call.
 */
#pragma once
#include "engine/math/Vector2.h"

namespace fw {

// An axis-aligned rectangle: x, y is the lower-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float inX, float inY, float inWidth, float inHeight)
      : x(inX), y(inY), width(inWidth), height(inHeight) {}

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // The left and lower edges count as inside, the right and upper ones do not: with x 0 and width
  // 10, 0 is in and 10 is out.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

}  // namespace fw
