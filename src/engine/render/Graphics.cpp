/*
 * Gathers points and lines in a queue held by the engine context, where they stay readable until
 * ClearQueue empties it.
 */
#include "engine/render/Graphics.h"

#include <utility>

#include "engine/scene/EngineContext.h"

namespace fw {

struct GraphicsQueue {
  std::vector<PointBatch> points;
  std::vector<LineBatch> lines;
};

namespace {

GraphicsQueue& Q() { return EngineContext::Of(&EngineContext::graphics); }

}  // namespace

void Graphics::DrawPoints(PointBatch batch) {
  if (!batch.positions.empty()) Q().points.push_back(std::move(batch));
}

void Graphics::DrawLines(LineBatch batch) {
  // A line needs two points, so a shorter batch is dropped here.
  if (batch.points.size() >= 2) Q().lines.push_back(std::move(batch));
}

void Graphics::DrawLine(const Vector3& a, const Vector3& b, const Color& c) {
  auto& lines = Q().lines;
  // Loose lines share one batch so a debug drawing of thousands stays one draw call.
  if (lines.empty() || lines.back().camera || lines.back().colors.size() * 2 != lines.back().points.size())
    lines.push_back({});
  // The last batch now has no camera and one colour a line: 4 points with 2 colours are extended,
  // 4 points with 1 shared colour made a new batch start.
  lines.back().points.push_back(a);
  lines.back().points.push_back(b);
  lines.back().colors.push_back(c);
}

// A reference to the live queue, not a copy: later draws and ClearQueue change what it shows.
const std::vector<PointBatch>& Graphics::queuedPoints() { return Q().points; }
const std::vector<LineBatch>& Graphics::queuedLines() { return Q().lines; }

void Graphics::ClearQueue() {
  Q().points.clear();
  Q().lines.clear();
}

}  // namespace fw
