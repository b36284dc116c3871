#pragma once
// The player's steering, one turn value a frame on the vehicle hub: the "Horizontal" axis on
// desktops; on phones and tablets the HUD's touch slider or the device's tilt, as chosen.
#include "engine/scene/Component.h"

namespace frostwake {

class Player;
class Vehicle;
class VoInputTilt;

class PlayerInput : public fw::Component {
 public:
  bool mIsTouchInput = true;
  bool mIsTouching = false;
  float mLastTilt = 0.0f;
  float mTouchInput = 0.0f;
  float mTiltSensitivity = 5.0f;
  VoInputTilt* mTilt = nullptr;
  Vehicle* mVehicle = nullptr;

  void Awake() override;
  void Update() override;

  void OnSetInput(bool inIsTouchInput);
  void OnTouchInput(float inInput) { mTouchInput = inInput; }
  void OnIsTouching(bool inIsTouching);

  // Gain for the stored "Tilt" setting (0..1 gives 2.5..7.5).
  static float TiltSensitivity(float inSetting) { return 5.0f * inSetting + 2.5f; }

 private:
  void Turn(float inTurn);

  Player* mPlayer = nullptr;
};

}  // namespace frostwake
