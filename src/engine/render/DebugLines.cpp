/*
 * Keeps one list of lines, a pen colour and an on/off flag in the engine context, which every call
 * here reaches through S(). Lines enter through Add and leave through Expire, Clear or the size
 * cap.
 */
#include "engine/render/DebugLines.h"

#include <algorithm>

#include "engine/scene/EngineContext.h"
#include "engine/scene/Time.h"

namespace fw {

struct DebugLinesState {
  std::vector<DebugLine> lines;
  Color color = Color::white();
  bool enabled = false;
};

namespace {

DebugLinesState& S() { return EngineContext::Of(&EngineContext::debugLines); }

}  // namespace

void DebugLines::SetColor(const Color& color) { S().color = color; }
const Color& DebugLines::color() { return S().color; }

void DebugLines::DrawLine(const Vector3& from, const Vector3& to, float duration) {
  Add(from, to, S().color, duration);
}

void DebugLines::Add(const Vector3& from, const Vector3& to, const Color& color, float duration) {
  auto& lines = S().lines;
  // Dropping a quarter at once (16384 of 65536) keeps the costly shift of the remaining lines from
  // happening on every Add.
  if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + static_cast<long>(kMaxLines / 4));
  // Stamped in game time, so Expire must be given the same clock.
  lines.push_back({from, to, color, duration, Time::timeAsDouble()});
}

const std::vector<DebugLine>& DebugLines::lines() { return S().lines; }

void DebugLines::Expire(double now) {
  // A line drawn this frame lives until the next; one with a duration until its time is up.
  std::erase_if(S().lines, [now](const DebugLine& l) { return now > l.startTime + l.duration; });
}

void DebugLines::Clear() { S().lines.clear(); }

bool DebugLines::enabled() { return S().enabled; }
void DebugLines::SetEnabled(bool enabled) { S().enabled = enabled; }

}  // namespace fw
