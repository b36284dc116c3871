#pragma once
// One persistent float under a key. Loads at creation, saves on pause, quit and destruction.
#include <limits>
#include <string>

#include "engine/events/Event.h"
#include "game/persistence/VoStat.h"

namespace frostwake {

class VoStatFloat : public VoStat {
 public:
  fw::Event<float> HandleStatChanged;
  fw::Event<float> HandleSaveStat;

  bool mIsEncrypted = false;
  std::string mKey = "VoStatFloat";
  float mInitialFloat = 0.0f;
  float mFloat = 0.0f;
  // The values a setting can take; a stored value outside them, or not finite, reads as mInitialFloat.
  float mMinFloat = std::numeric_limits<float>::lowest();
  float mMaxFloat = std::numeric_limits<float>::max();

  float value() const { return mFloat; }
  void SetStat(float inValue);
  void SetStat(float inValue, bool inIsSave);
  void Reset();
  void Init() override;
  void Store() override;
  void Save() override;

  void Start() override;
};

}  // namespace frostwake
