/*
 * Builds debugging shapes out of single coloured lines, joins text for the log and forwards two
 * widgets to the current GUI context. The drawing colour is shared state in DebugLines, so a shape
 * sets it before its lines and has to set it again after calling anything that changes it. Circles
 * and arrows get their directions by turning one vector step by step through VoUtil::RotateVector,
 * with angles in degrees.
 */
#include "game/util/VoDebug.h"

#include <cstdio>

#include "engine/render/DebugLines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/util/VoUtil.h"

namespace frostwake {
using namespace fw;
namespace {

// Leaves c as the current colour; callers finish with White() for that reason.
void Line(const Vector3& a, const Vector3& b, const Color& c) {
  DebugLines::SetColor(c);
  DebugLines::DrawLine(a, b);
}

void White() { DebugLines::SetColor(Color::white()); }

}  // namespace

std::string VoDebug::Text(const Vector3& v) {
  // The engine's vector text: one decimal, in brackets.
  char buf[96];
  // A large float can take 39 digits before the point, so three of them may not fit in buf;
  // snprintf then cuts the text short but still terminates it.
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return buf;
}

void VoDebug::Log(const std::vector<std::string>& inObjects) {
  std::string line;
  for (size_t i = 0; i < inObjects.size(); ++i) {
    // The separator goes before each entry except the first, so "a" and "b" give "a  |  b" with
    // nothing trailing.
    if (i > 0) line += kSeparator;
    line += inObjects[i];
  }
  // The qualifier is needed: a plain Log here would find the class's own overloads.
  fw::Log(line);
}

void VoDebug::DrawLocator(const Vector3& inPos, float inSize) { DrawLocator(inPos, inSize, Color::gray()); }

// The two arms follow the world axes, and the four lines after them form a diamond in the XY plane
// with its corners s away from p.
void VoDebug::DrawLocator(const Vector3& p, float s, const Color& inColor) {
  Line(p, p + Vector3(0, s, 0), Color::green());
  Line(p, p + Vector3(s, 0, 0), Color::red());
  DebugLines::SetColor(inColor);
  DebugLines::DrawLine({p.x + s, p.y, p.z}, {p.x, p.y - s, p.z});
  DebugLines::DrawLine({p.x - s, p.y, p.z}, {p.x, p.y - s, p.z});
  DebugLines::DrawLine({p.x - s, p.y, p.z}, {p.x, p.y + s, p.z});
  DebugLines::DrawLine({p.x + s, p.y, p.z}, {p.x, p.y + s, p.z});
  White();
}

// Takes its axes from the transform, so this locator turns with the object.
void VoDebug::DrawLocator(const GameObject& inObject, float inSize, const Color& inColor) {
  const Transform& t = inObject.transform();
  DrawLocator(t.up(), t.right(), t.position(), inSize, inColor);
}

void VoDebug::DrawLocator(const Vector3& inUp, const Vector3& inRight, const Vector3& inPos, float s,
                          const Color& inColor) {
  Line(inPos, inPos + inUp * s, Color::green());
  Line(inPos, inPos + inRight * s, Color::red());
  DebugLines::SetColor(inColor);
  // The corners are listed in order around the diamond, and the modulo below joins corner 3 back
  // to corner 0. Axes that are not of unit length stretch the shape.
  const Vector3 corners[] = {inPos - inRight * s, inPos + inUp * s, inPos + inRight * s, inPos - inUp * s};
  for (int i = 0; i < 4; ++i) DebugLines::DrawLine(corners[i], corners[(i + 1) % 4]);
  White();
}

void VoDebug::DrawCircle(const Vector3& inPos, const Vector3& inUp, const Vector3& inRight, float inSize,
                         const Color& inColor, int inCount) {
  // Also keeps the division below from dividing by zero.
  if (inCount <= 0) return;
  DebugLines::SetColor(inColor);
  const float step = 360.0f / static_cast<float>(inCount);
  Vector3 dir = inUp;
  Vector3 point = inPos + dir * inSize;
  for (int i = 0; i < inCount; ++i) {
    // Each direction is turned from the previous one, so inCount 4 makes four turns of 90 degrees.
    // The ring is flat only when inUp is perpendicular to inRight.
    dir = VoUtil::RotateVector(step, dir, inRight);
    const Vector3 next = inPos + dir * inSize;
    DebugLines::DrawLine(point, next);
    point = next;
  }
  White();
}

void VoDebug::DrawTrajectory(const Vector3& inPos, const Vector3& inVel, float inTime, const Vector3& inGravity,
                             const Color& inColor, bool inIsDrawPoint, float inPointTime, const Color& inPointColor,
                             float inPointSize) {
  constexpr float kStep = 0.01666f;
  // Truncated to whole steps: 1 second gives 60, and a time shorter than one step draws no path.
  const int steps = static_cast<int>(inTime / kStep);
  Vector3 point = inPos;
  Vector3 velocity = inVel;
  float elapsed = 0.0f;
  bool pointDrawn = false;
  for (int i = 0; i < steps; ++i) {
    // Velocity is updated before position, so gravity already bends the first segment.
    velocity += inGravity * kStep;
    const Vector3 next = point + velocity * kStep;
    // The colour is set again for each segment because the marker below leaves it white.
    Line(point, next, inColor);
    point = next;
    if (inIsDrawPoint && !pointDrawn) {
      elapsed += kStep;
      // The marker lands at the end of the first step whose summed time exceeds inPointTime, and
      // is drawn once. A time beyond the last step gives no marker.
      if (elapsed > inPointTime) {
        DrawLocator(point, inPointSize, inPointColor);
        pointDrawn = true;
      }
    }
  }
  White();
}

void VoDebug::DrawArrow(const Vector3& inStartPos, const Vector3& inEndPos, const Vector3& inUp, float inHeadSize,
                        const Color& inColor, bool isFlatLined) {
  DebugLines::SetColor(inColor);
  DebugLines::DrawLine(inStartPos, inEndPos);
  // The head sits at inStartPos: its barbs run from there towards inEndPos, 45 degrees to either
  // side of the shaft when inUp is perpendicular to it.
  const Vector3 h = (inEndPos - inStartPos).normalized() * inHeadSize;
  const Vector3 d1 = VoUtil::RotateVector(45.0f, h, inUp);
  const Vector3 d2 = VoUtil::RotateVector(-90.0f, d1, inUp);
  DebugLines::DrawLine(inStartPos, inStartPos + d1);
  DebugLines::DrawLine(inStartPos, inStartPos + d2);
  if (isFlatLined) {
    // A further -45 degrees puts d3 at right angles to the shaft; with its opposite it forms a bar
    // across the tip.
    const Vector3 d3 = VoUtil::RotateVector(-45.0f, d2, inUp);
    DebugLines::DrawLine(inStartPos, inStartPos + d3);
    DebugLines::DrawLine(inStartPos, inStartPos + VoUtil::RotateVector(180.0f, d3, inUp));
  }
  White();
}

void VoDebug::DrawArrow(const Vector3& inPos, const Vector3& inDir, const Vector3& inUp, float inHeadSize,
                        float inLength, const Color& inColor, bool isFlatLined) {
  DebugLines::SetColor(inColor);
  DebugLines::DrawLine(inPos, inPos - inDir * inLength);
  // Here the tip is inPos and the shaft trails behind it against inDir, so the barbs are turned
  // from the backward direction.
  const Vector3 h = -inDir * inHeadSize;
  const Vector3 d1 = VoUtil::RotateVector(45.0f, h, inUp);
  const Vector3 d2 = VoUtil::RotateVector(-90.0f, d1, inUp);
  // The head size scales these twice, as the arrows have always been drawn.
  DebugLines::DrawLine(inPos, inPos + d1 * inHeadSize);
  DebugLines::DrawLine(inPos, inPos + d2 * inHeadSize);
  if (isFlatLined) {
    const Vector3 d3 = VoUtil::RotateVector(-45.0f, d2, inUp);
    DebugLines::DrawLine(inPos, inPos + d3 * inHeadSize);
    DebugLines::DrawLine(inPos, inPos + VoUtil::RotateVector(180.0f, d3, inUp) * inHeadSize);
  }
  White();
}

void VoDebug::GuiBox(float inWidth, float inHeight, std::string_view inContent) {
  fw::GuiContext* gui = fw::GuiContext::Current();
  if (!gui) return;
  const fw::GuiLayoutOption size[] = {fw::GuiLayoutOption::Width(inWidth), fw::GuiLayoutOption::Height(inHeight)};
  gui->Box(inContent, size);
}

bool VoDebug::GuiButton(float inWidth, float inHeight, std::string_view inContent) {
  fw::GuiContext* gui = fw::GuiContext::Current();
  if (!gui) return false;
  const fw::GuiLayoutOption size[] = {fw::GuiLayoutOption::Width(inWidth), fw::GuiLayoutOption::Height(inHeight)};
  return gui->Button(inContent, size);
}

// The copy owns its options, so it can outlive the storage the span points to.
std::vector<fw::GuiLayoutOption> VoDebug::GuiOptionsArray(std::span<const fw::GuiLayoutOption> inOptions) {
  return {inOptions.begin(), inOptions.end()};
}

}  // namespace frostwake
