#pragma once
// Answers the effect hub's object requests from a pool of the "Fx" effect templates, making a new
// copy when every one is in use.
#include <string>

#include "engine/scene/Component.h"

namespace fw {
class GameObject;
}

namespace frostwake {

class VoPool;

class FxPool : public fw::Component {
 public:
  static constexpr const char* kResourceDir = "Fx";

  VoPool* mPool = nullptr;

  void Awake() override;

 private:
  void OnObjectRequest(fw::GameObject*& inObject, const std::string& inName);
};

}  // namespace frostwake
