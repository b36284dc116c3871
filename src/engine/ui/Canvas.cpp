/*
 * Keeps the list of enabled canvases and the safe-area override in the engine context, and works
 * out how layouts scale to the screen. OnEnable and OnDisable maintain the list that RootCanvases
 * copies, filters and sorts. The safe area falls back to the full screen rectangle while no
 * override is set.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/math/Mathf.h"
#include "engine/scene/Application.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/GameObject.h"

namespace fw {

struct CanvasState {
  std::vector<Canvas*> enabled;
  std::optional<Rect> safeArea;  // set by hand, in place of the screen's
};

namespace {
std::vector<Canvas*>& Enabled() { return EngineContext::Of(&EngineContext::canvas).enabled; }
}  // namespace

const std::vector<Canvas*>& Canvas::enabledCanvases() { return Enabled(); }

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : Enabled()) {
    GameObject* parent = c->gameObject()->parent();
    if (parent && parent->GetComponentInParent<Canvas>()) continue;
    out.push_back(c);
  }
  // Stability matters: canvases with equal sortingOrder must stay in the order they were enabled.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}
void Canvas::OnEnable() { Enabled().push_back(this); }
void Canvas::OnDisable() { std::erase(Enabled(), this); }
namespace {
std::optional<Rect>& SafeAreaOverride() { return EngineContext::Of(&EngineContext::canvas).safeArea; }
}  // namespace

float Canvas::scaleFactor() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  // Averaging logarithms makes doubling and halving cancel. At reference 1280x720 and match 0.5, a
  // 2560x720 screen gives logW 1 and logH 0, so the scale is 2^0.5, about 1.41.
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
