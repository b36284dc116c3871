#pragma once
// The phone's back key (Escape released) during a race quits the application. On the desktop Escape
// pauses the race instead (GamePause).
#include "engine/scene/Component.h"

namespace frostwake {

class GameQuit : public fw::Component {
 public:
  void Awake() override;

 private:
  void OnQuit();
};

}  // namespace frostwake
