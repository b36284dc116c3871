#pragma once
// The player's place ("3rd"), "--" while the racer is in the air; in a gate race the gates hit on
// the phones (the desktop hides it there: the gate counter says the same).
#include "engine/scene/Component.h"

namespace fw {
class Text;
}

namespace frostwake {

class PlayerHudPlace : public fw::Component {
 public:
  bool mIsGrounded = true;
  bool mIsRace = true;
  int mPlace = 0;
  fw::Text* mPlaceText = nullptr;

  void Awake() override;
  void Start() override;

  void OnChanged(int inPlace);
  void OnIsGrounded(bool inIsGrounded);
  void OnGateMiss();
};

}  // namespace frostwake
