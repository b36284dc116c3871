#pragma once
// Brings a scene's sound sources in: at creation it instantiates the template "Game/Sounds".
#include "engine/scene/Component.h"

namespace frostwake {

class GameSounds : public fw::Component {
 public:
  static constexpr const char* kTemplatePath = "Game/Sounds";
  void Awake() override;
};

}  // namespace frostwake
