#pragma once
// Escape released (the phone's back key) during a race quits the application.
#include "engine/scene/Component.h"

namespace frostwake {

class GameQuit : public fw::Component {
 public:
  void Awake() override;

 private:
  void OnQuit();
};

}  // namespace frostwake
