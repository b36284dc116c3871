#pragma once
// Editor data marking a scene part for export as a template; nothing happens in the game.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace fw {
class GameObject;
}

namespace frostwake {

class VoSceneTemplate : public fw::Component {
 public:
  bool mIsTemplateEnabled = false;
  std::vector<fw::GameObject*> mIgnore;
  std::string mPath = "Resources/";
};

}  // namespace frostwake
