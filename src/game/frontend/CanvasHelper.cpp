/*
 * Anchors a canvas's safe-area child to the device's safe area and tells listeners when the screen
 * changes. Awake enlists the helper and records the screen as a baseline if none exists yet, Start
 * does the first fit, and Update compares the live screen with the baseline. The baseline, the
 * helper list and IsLandscape are static, so one helper's Update serves them all. The new values
 * are stored before listeners are called or children refitted, so one change is handled once.
 */
#include "game/frontend/CanvasHelper.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/scene/Application.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace frostwake {
using namespace fw;

namespace {

// While this holds a value it wins over the comparison of width and height.
std::optional<CanvasHelper::Orientation> sOrientationOverride;

Vector2 ScreenSize() { return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); }
Vector2 SafeAreaSize() {
  const Rect area = SafeArea::rect();
  return Vector2(area.width, area.height);
}
std::string Text(Vector2 v) { return std::to_string(v.x) + " x " + std::to_string(v.y); }

// A fresh engine starts with a first run's screen, and no helper of the last one's.
const EngineContext::ResetHook kForgetTheScreen{[] { CanvasHelper::ResetShared(); }};

}  // namespace

// The event is a local static, built on first use, so code that subscribes during static
// initialisation finds it ready.
Event<>& CanvasHelper::onOrientationChange() {
  static Event<> sEvent;
  return sEvent;
}

Event<>& CanvasHelper::onResolutionChange() {
  static Event<> sEvent;
  return sEvent;
}

// A square screen counts as landscape.
CanvasHelper::Orientation CanvasHelper::orientation() {
  if (sOrientationOverride) return *sOrientationOverride;
  return Screen::width() >= Screen::height() ? Orientation::kLandscapeLeft : Orientation::kPortrait;
}
void CanvasHelper::SetOrientation(Orientation inOrientation) { sOrientationOverride = inOrientation; }
void CanvasHelper::ClearOrientation() { sOrientationOverride.reset(); }

// Clearing the flag makes the next complete Awake take a new baseline. The override goes too, or
// orientation() would keep answering for the last run.
void CanvasHelper::ResetShared() {
  helpers.clear();
  screenChangeVarsInitialized = false;
  lastOrientation = Orientation::kLandscapeLeft;
  lastResolution = {0, 0};
  lastSafeArea = {0, 0};
  IsLandscape = true;
  ClearOrientation();
}

// The helper is enlisted before its child is checked, so the list can hold helpers without one;
// ApplySafeArea and GetSafeAreaSize therefore test for it.
void CanvasHelper::Awake() {
  if (std::find(helpers.begin(), helpers.end(), this) == helpers.end()) helpers.push_back(this);
  canvas = GetComponent<Canvas>();
  rectTransform = GetComponent<RectTransform>();
  if (!safeAreaTransform) {
    LogError("CanvasHelper: SafeAreaTransform not found! assign it in the inspector.");
    return;
  }
  // Taken once for all helpers: a later canvas must not overwrite the baseline, or a change not
  // yet handled would be lost.
  if (!screenChangeVarsInitialized) {
    lastOrientation = orientation();
    lastResolution = ScreenSize();
    lastSafeArea = SafeAreaSize();
    screenChangeVarsInitialized = true;
  }
}

void CanvasHelper::Start() { ApplySafeArea(); }

void CanvasHelper::ApplySafeArea() {
  RectTransform* safe = safeAreaTransform.get();
  if (!safe) return;
  const Rect screen = Canvas::ScreenRect();
  // An empty screen rectangle would divide by zero below; the anchors then stay as they were.
  if (screen.width <= 0 || screen.height <= 0) return;
  const Rect area = SafeArea::rect();
  // On a screen 1000 pixels wide starting at 0, a safe area from 50 to 950 gives x anchors of 0.05
  // and 0.95.
  safe->anchorMin = Vector2((area.x - screen.x) / screen.width, (area.y - screen.y) / screen.height);
  safe->anchorMax = Vector2((area.xMax() - screen.x) / screen.width, (area.yMax() - screen.y) / screen.height);
  if (debug) Log("CanvasHelper: fitted " + gameObject()->name() + " to the safe area " + Text(SafeAreaSize()));
}

void CanvasHelper::Update() {
  // The first helper that runs watches for all: one on a panel switched off would watch for none.
  auto first = std::find_if(helpers.begin(), helpers.end(), [](CanvasHelper* h) { return h->isActiveAndEnabled(); });
  // With no helper enabled nobody watches, but the baseline stays, so a difference is noticed once
  // one is enabled again.
  if (first == helpers.end() || *first != this) return;
  if (Application::isMobilePlatform()) {
    // Two separate tests, because a turn can change the safe area as well; both may run in one
    // frame.
    if (orientation() != lastOrientation) OrientationChanged();
    if (SafeAreaSize() != lastSafeArea) SafeAreaChanged();
  } else if (ScreenSize() != lastResolution) {
    ResolutionChanged();
  }
}

// IsLandscape is set before the event is raised, so listeners already read the new value.
void CanvasHelper::OrientationChanged() {
  lastOrientation = orientation();
  lastResolution = ScreenSize();
  IsLandscape = lastOrientation == Orientation::kLandscapeLeft || lastOrientation == Orientation::kLandscapeRight;
  if (debug) Log("CanvasHelper: orientation changed, landscape " + std::string(IsLandscape ? "yes" : "no"));
  onOrientationChange().Raise();
}

void CanvasHelper::SafeAreaChanged() {
  lastSafeArea = SafeAreaSize();
  if (debug) Log("CanvasHelper: safe area changed to " + Text(lastSafeArea));
  // Walks a copy, so the loop stays valid even if the list changes during it.
  for (CanvasHelper* helper : std::vector<CanvasHelper*>(helpers)) helper->ApplySafeArea();
}

void CanvasHelper::ResolutionChanged() {
  lastResolution = ScreenSize();
  IsLandscape = lastResolution.x > lastResolution.y;
  if (debug) Log("CanvasHelper: resolution changed to " + Text(lastResolution));
  onResolutionChange().Raise();
}

// The list holds plain pointers, so a helper must leave it before it is gone.
void CanvasHelper::OnDestroy() { std::erase(helpers, this); }

// Asks the first helper in the list, enabled or not; the size is zero when there is none or it has
// no RectTransform.
Vector2 CanvasHelper::GetCanvasSize() {
  if (helpers.empty() || !helpers.front()->rectTransform) return Vector2(0, 0);
  const Rect r = helpers.front()->rectTransform->screenRect();
  return Vector2(r.width, r.height);
}

Vector2 CanvasHelper::GetSafeAreaSize() {
  for (CanvasHelper* helper : helpers)
    if (RectTransform* safe = helper->safeAreaTransform.get()) {
      const Rect r = safe->screenRect();
      return Vector2(r.width, r.height);
    }
  return Vector2(0, 0);
}

}  // namespace frostwake
