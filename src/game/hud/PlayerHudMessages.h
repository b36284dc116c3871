#pragma once
// Short race messages ("3", "Go!!!", "Final Lap", "Hit"): each stays until a second after the
// latest one arrived.
#include <string>

#include "engine/scene/Component.h"

namespace fw {
class Text;
}

namespace frostwake {

class PlayerHudMessages : public fw::Component {
 public:
  static constexpr float kTime = 1.0f;

  float mT = 0.0f;
  fw::Text* mMessageText = nullptr;

  void Awake() override;
  void Start() override;

  void OnMessage(const std::string& inText);
  void OnGateMiss();

 private:
  fw::Routine Timeout();
};

}  // namespace frostwake
