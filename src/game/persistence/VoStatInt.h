#pragma once
// One persistent integer under a key. Loads at creation, saves on pause, quit and destruction, and
// tells listeners about every change.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "game/persistence/VoStat.h"

namespace frostwake {

class VoStatInt : public VoStat {
 public:
  fw::Event<int> HandleStatChanged;
  fw::Event<int> HandleSaveStat;

  bool mIsDebugLog = false;
  bool mIsEncrypted = false;
  // Always mInitialInt: loading ignores the store and every set is ignored.
  bool mIsConstant = false;
  std::string mKey = "VoStatInt";
  int32_t mInitialInt = 0;
  // The store held nothing under mKey at load time (remote overrides use it).
  bool mIsInitial = false;
  int32_t mInt = 0;

  int value() const { return mInt; }
  void SetStat(int inValue);
  // With inIsSave the value is written and the store flushed at once.
  void SetStat(int inValue, bool inIsSave);
  void Reset();
  void Init() override;
  void Store() override;
  void Save() override;
  // Takes inInitial when nothing was stored and the value is untouched; clears mIsInitial anyway.
  void OverrideInitial(int inInitial);

  // The first live int stat in the running world with that key, or null.
  static VoStatInt* Find(std::string_view inKey);

  void Start() override;
};

}  // namespace frostwake
