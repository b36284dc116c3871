#pragma once
// One persistent float under a key. Loads at creation, saves on pause, quit and destruction.
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace frostwake {

class VoStatFloat : public fw::Component {
 public:
  fw::Event<float> HandleStatChanged;
  fw::Event<float> HandleSaveStat;

  bool mIsEncrypted = false;
  std::string mKey = "VoStatFloat";
  float mInitialFloat = 0.0f;
  float mFloat = 0.0f;

  float value() const { return mFloat; }
  void SetStat(float inValue);
  void SetStat(float inValue, bool inIsSave);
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
