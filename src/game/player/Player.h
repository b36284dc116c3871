#pragma once
// Marks the human's racer. A small hub for the input mode and touch steering; at creation it puts
// the player-only components on the racer, marks its damage as the player's, and brings up the race
// camera and the HUD.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace frostwake {

class Player : public fw::Component {
 public:
  static constexpr const char* kCameraPath = "Player/Camera";
  static constexpr const char* kHudPath = "Player/Hud";

  fw::Event<bool> HandleIsTouching;
  fw::Event<bool> HandleSetInput;
  fw::Event<float> HandleTouchInput;

  void FireIsTouching(bool inIsTouching) { HandleIsTouching.Raise(inIsTouching); }
  void FireSetInput(bool inIsTouch) { HandleSetInput.Raise(inIsTouch); }
  void FireTouchInput(float inInput) { HandleTouchInput.Raise(inInput); }

  void Awake() override;

  fw::GameObject* camera() const { return mCamera; }
  fw::GameObject* hud() const { return mHud; }

 private:
  fw::GameObject* mCamera = nullptr;
  fw::GameObject* mHud = nullptr;
};

}  // namespace frostwake
