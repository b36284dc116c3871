#pragma once
// What every stat kind shares: it loads at creation and saves when the game is paused (not when it
// resumes), when it quits and when the stat is destroyed.
#include "engine/scene/Component.h"

namespace frostwake {

class VoStat : public fw::Component {
 public:
  // Reads the stored value (or the initial one).
  virtual void Init() = 0;
  // Writes the value, raises HandleSaveStat and flushes the store.
  virtual void Save() = 0;

  void Awake() override { Init(); }
  void OnDestroy() override { Save(); }
  void OnApplicationPause(bool inPaused) override {
    if (inPaused) Save();
  }
  void OnApplicationQuit() override { Save(); }
};

}  // namespace frostwake
