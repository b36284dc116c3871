#pragma once
// Fits a canvas's "Safe area" child to the device's safe area (notches, rounded corners), and
// watches the screen: on a phone for turns and safe-area changes, elsewhere for resizes. The
// watching is done once for all canvases, by the first helper that runs. Every screen's canvas has one
// (the UI kit adds it with the canvas).
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace fw {
class Canvas;
class RectTransform;
}  // namespace fw

namespace frostwake {

class CanvasHelper : public fw::Component {
 public:
  enum class Orientation { kLandscapeLeft, kLandscapeRight, kPortrait, kPortraitUpsideDown };

  // Set in the scene data; required.
  fw::WeakRef<fw::RectTransform> safeAreaTransform;
  fw::Canvas* canvas = nullptr;
  fw::RectTransform* rectTransform = nullptr;

  // Shared by every helper for the whole run.
  static inline std::vector<CanvasHelper*> helpers;
  static inline bool screenChangeVarsInitialized = false;
  static inline Orientation lastOrientation = Orientation::kLandscapeLeft;
  static inline fw::Vector2 lastResolution{0, 0};
  static inline fw::Vector2 lastSafeArea{0, 0};
  static inline bool IsLandscape = true;
  static inline bool debug = false;
  static fw::Event<>& onOrientationChange();
  static fw::Event<>& onResolutionChange();

  // The screen's orientation. Screens here have no sensor of their own: a screen wider than high is
  // held landscape-left, else upright; a test or platform layer may say otherwise.
  static Orientation orientation();
  static void SetOrientation(Orientation inOrientation);
  static void ClearOrientation();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Anchors the safe-area child to the safe area, as fractions of the canvas's pixel rectangle.
  void ApplySafeArea();

  // The canvas size of the first helper, and the safe-area size of the first live one.
  static fw::Vector2 GetCanvasSize();
  static fw::Vector2 GetSafeAreaSize();

  // Back to a first run's shared state (tests).
  static void ResetShared();

 private:
  static void OrientationChanged();
  static void ResolutionChanged();
  static void SafeAreaChanged();
};

}  // namespace frostwake
