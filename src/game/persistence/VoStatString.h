#pragma once
// One persistent string under a key. Loads at creation, saves on pause, quit and destruction.
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace frostwake {

class VoStatString : public fw::Component {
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
  void Init();
  // Writes the value, raises HandleSaveStat and flushes the store.
  void Save();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool inPaused) override;
  void OnApplicationQuit() override;
};

}  // namespace frostwake
