#pragma once
// One persistent flag under a key, stored as the integer 1 or 0; only a stored 1 reads as true.
#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "game/persistence/VoStat.h"

namespace frostwake {

class VoStatBool : public VoStat {
 public:
  fw::Event<bool> HandleStatChanged;
  fw::Event<bool> HandleSaveStat;

  std::string mKey = "VoStatBool";
  bool mIsEncrypted = false;
  bool mInitialBool = false;
  bool mBool = false;

  bool value() const { return mBool; }
  // The value setter: SetStat(v).
  void SetValue(bool inValue) { SetStat(inValue); }
  void SetStat(bool inValue);
  void SetStat(bool inValue, bool inIsSave);
  void Reset();
  void Init() override;
  void Store() override;
  void Save() override;

  // The first live bool stat in the running world with that key, or null.
  static VoStatBool* Find(std::string_view inKey);

  void Start() override;
};

}  // namespace frostwake
