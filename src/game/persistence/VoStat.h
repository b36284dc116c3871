#pragma once
// What every stat kind shares: it loads at creation and saves when the game is paused (not when it
// resumes), when it quits and when the stat is destroyed. A pause or a quit puts every stat's value
// into the store before the first stat flushes it, so the file is written once, not once a stat.
#include "engine/scene/Component.h"

namespace frostwake {

class VoStat : public fw::Component {
 public:
  // Reads the stored value (or the initial one).
  virtual void Init() = 0;
  // Writes the value into the store without flushing it; a value the store holds already is left
  // alone, so the store stays unchanged.
  virtual void Store() = 0;
  // Writes the value, raises HandleSaveStat and flushes the store.
  virtual void Save() = 0;

  void Awake() override { Init(); }
  void OnDestroy() override { Save(); }
  void OnApplicationPause(bool inPaused) override {
    if (inPaused) SaveWithAll();
  }
  void OnApplicationQuit() override { SaveWithAll(); }

 private:
  // Every registered stat's value stored, then this one saved.
  void SaveWithAll();
};

}  // namespace frostwake
