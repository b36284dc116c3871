#pragma once
// The race scene's effect hub: effect objects are asked for here by template name.
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace fw {
class GameObject;
}

namespace frostwake {

class Fx : public fw::Component {
 public:
  static inline Fx* sInstance = nullptr;

  // The caller presets the object (null); an answerer hands out an instance of the named effect.
  fw::Event<fw::GameObject*&, const std::string&> HandleObjectRequest;

  void RequestObject(fw::GameObject*& inObject, const std::string& inName) {
    HandleObjectRequest.Raise(inObject, inName);
  }

  void Awake() override { sInstance = this; }
  void OnDestroy() override {
    if (sInstance == this) sInstance = nullptr;
  }
};

}  // namespace frostwake
