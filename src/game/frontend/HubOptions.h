#pragma once
// The hub's options panel: on the phones the choice between touch and tilt steering and the
// sensitivity of each (stored 0..1 in steps of 0.1); on every platform closing it, by its button or
// the back key. With the panel closed the back key quits on the phones; the desktop asks first (HubQuit).
#include <string>

#include "engine/scene/Component.h"

namespace frostwake {

class Hub;
class VoStatBool;
class VoStatFloat;

class HubOptions : public fw::Component {
 public:
  static constexpr float kTouchMin = 0.5f;
  static constexpr float kTouchMax = 2.5f;
  static constexpr float kTiltMin = 2.5f;
  static constexpr float kTiltMax = 7.5f;
  static constexpr float kStep = 0.1f;

  VoStatBool* mIsTouchStat = nullptr;
  VoStatFloat* mTouchStat = nullptr;
  VoStatFloat* mTiltStat = nullptr;

  // A sensitivity one step up or down, clamped to 0..1 and rounded to one decimal so steps never drift.
  static float Step(float inValue, float inDelta);
  // The value as the panel shows it: 0.5, 1.0, 0.0.
  static std::string ValueText(float inValue);

  void Awake() override;

  void OnTouchUpButton();
  void OnTouchDownButton();
  void OnTiltUpButton();
  void OnTiltDownButton();
  void OnTouchOnButton();
  void OnTiltOnButton();
  void OnCloseButton();
  void OnEscape();

  bool isOpen() const;

 private:
  void StepTouch(float inDelta);
  void StepTilt(float inDelta);
  void SelectTouch(bool inIsTouch);
  void SetTouchTiltText();
  void UpdateTouchTiltInteractable();

  Hub* mHub = nullptr;
};

}  // namespace frostwake
