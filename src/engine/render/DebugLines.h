#pragma once
// Debug line drawings in world space: recorded here, drawn by the renderer when debug drawing is on.
// A headless run only records them. Drawing works like a pen: set the colour, then draw segments.
#include <cstddef>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace fw {

struct DebugLine {
  Vector3 from;
  Vector3 to;
  Color color;
  float duration = 0.0f;  // seconds it stays; 0 for a single frame
  double startTime = 0.0;
};

class DebugLines {
 public:
  static void SetColor(const Color& color);
  static const Color& color();
  // A segment in the current colour.
  static void DrawLine(const Vector3& from, const Vector3& to, float duration = 0.0f);
  static void Add(const Vector3& from, const Vector3& to, const Color& color, float duration = 0.0f);

  static const std::vector<DebugLine>& lines();
  // Forgets lines whose time is up at the given game time (the renderer calls this each frame).
  static void Expire(double now);
  static void Clear();

  // Whether the renderer draws them.
  static bool enabled();
  static void SetEnabled(bool enabled);

  // The list keeps at most this many lines, dropping the oldest, so drawing every frame without a
  // renderer to expire them cannot grow without bound.
  static constexpr size_t kMaxLines = 65536;
};

}  // namespace fw
