#pragma once
// One persistent string under a key. Loads at creation, saves on pause, quit and destruction.
#include <string>

#include "engine/events/Event.h"
#include "game/persistence/VoStat.h"

namespace frostwake {

class VoStatString : public VoStat {
 public:
  fw::Event<const std::string&> HandleStatChanged;
  fw::Event<const std::string&> HandleSaveStat;

  std::string mKey = "VoStatString";
  bool mIsEncrypted = false;
  std::string mInitialString;
  std::string mString;

  const std::string& value() const { return mString; }
  void SetStat(const std::string& inValue);
  void SetStat(const std::string& inValue, bool inIsSave);
  void Reset();
  void Init() override;
  void Store() override;
  void Save() override;

  void Start() override;
};

}  // namespace frostwake
