#pragma once
// Immediate drawing for one frame: points and lines queued before the render, drawn by every camera
// (or only the given one), then dropped at the end of the frame.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace fw {

class Camera;

struct PointBatch {
  std::vector<Vector3> positions;
  std::vector<Color> colors;  // one a point, or a single colour for all
  float size = 4.0f;          // pixels
  const Camera* camera = nullptr;
};

struct LineBatch {
  std::vector<Vector3> points;  // two a line
  std::vector<Color> colors;    // one a line, or a single colour for all
  const Camera* camera = nullptr;
};

class Graphics {
 public:
  static void DrawPoints(PointBatch batch);
  static void DrawLines(LineBatch batch);
  static void DrawLine(const Vector3& a, const Vector3& b, const Color& c);

  static const std::vector<PointBatch>& queuedPoints();
  static const std::vector<LineBatch>& queuedLines();
  static void ClearQueue();
};

}  // namespace fw
