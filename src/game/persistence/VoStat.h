#pragma once
// What every stat kind shares: it loads at creation and saves when the game is paused (not when it
// resumes), when it quits and when the stat is destroyed. Any stat's save stores every stat's value and
// flushes the store once (VoStats::SaveAll), so what is on disk is always one moment of the game, never a
// value saved beside others left behind from before.
#include "engine/scene/Component.h"

namespace frostwake {

class VoStat : public fw::Component {
 public:
  // Reads the stored value (or the initial one).
  virtual void Init() = 0;
  // Writes the value into the store without flushing it; a value the store holds already is left
  // alone, so the store stays unchanged.
  virtual void Store() = 0;
  // Writes the value, raises HandleSaveStat and flushes the store with every other stat's value.
  virtual void Save() = 0;

  void Awake() override { Init(); }
  void OnDestroy() override { Save(); }
  void OnApplicationPause(bool inPaused) override {
    if (inPaused) Save();
  }
  void OnApplicationQuit() override { Save(); }
};

}  // namespace frostwake
