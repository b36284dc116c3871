#pragma once
// A catch over the results screen as it opens: a touch that was still held from the race lands on it
// instead of on a button. It goes away with that touch's release, or after a tenth of a second when no
// touch is held on it.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace fw {
class Button;
class GameObject;
}  // namespace fw

namespace frostwake {

class VoButtonEvents;

class ResultsInteraction : public fw::Component {
 public:
  static constexpr const char* kButtonPath = "Canvas/Safe area/InteractionButton";
  static constexpr float kGrace = 0.1f;

  bool mIsDown = false;
  fw::WeakRef<fw::GameObject> mButton;
  fw::WeakRef<VoButtonEvents> mButtonEvents;

  void Awake() override;
  void Start() override;

 private:
  fw::Routine HideUnlessHeld();
};

}  // namespace frostwake
