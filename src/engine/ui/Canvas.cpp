#include "engine/ui/Canvas.h"

#include <cmath>
#include <optional>

#include "engine/math/Mathf.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"

namespace fw {
namespace {
std::optional<Rect>& SafeAreaOverride() {
  static std::optional<Rect> r;
  return r;
}
}  // namespace

float Canvas::scaleFactor() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
  float t = Mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(logW + (logH - logW) * t);
}

Rect Canvas::ScreenRect() {
  return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Rect SafeArea::rect() {
  if (SafeAreaOverride()) return *SafeAreaOverride();
  return Canvas::ScreenRect();
}
void SafeArea::Set(const Rect& r) { SafeAreaOverride() = r; }
void SafeArea::Reset() { SafeAreaOverride().reset(); }

}  // namespace fw
