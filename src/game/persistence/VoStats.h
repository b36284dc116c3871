#pragma once
// The process-wide registry of stats. It builds every stat from the templates under "Stats" when
// it comes into being, keeps them (as children of its own object) across scene loads and finds
// them by key.
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/persistence/VoStatBool.h"
#include "game/persistence/VoStatFloat.h"
#include "game/persistence/VoStatInt.h"
#include "game/persistence/VoStatString.h"

namespace frostwake {

class VoStats : public fw::Component {
 public:
  // The resource folder of the stat templates.
  static constexpr const char* kTemplatePath = "Stats";

  // The registry; made on an object named "VoStats" when there is none.
  static VoStats* Instance();
  // The registry if one exists, without making one.
  static VoStats* Current() { return sInstance; }

  // The first stat of the kind with that key, in creation order; null (and a log line) if none.
  VoStatBool* GetBoolStat(std::string_view inKey) const;
  VoStatFloat* GetFloatStat(std::string_view inKey) const;
  VoStatInt* GetIntStat(std::string_view inKey) const;
  VoStatString* GetStringStat(std::string_view inKey) const;

  // Every stat back to its initial value, then the store flushed. The reset values reach the store
  // with the stats' next save.
  void ResetAllStats();
  // Every stat's value into the store, without flushing it or raising anything.
  void StoreAll();
  // Every registered stat's value and whatever else the store holds, flushed in one atomic save: the
  // one way progress reaches the disk, so a kill leaves the state before a change or after it, never a
  // mix of the two. False when the store could not be written.
  static bool SaveAll();

  std::vector<fw::WeakRef<VoStatBool>> mBoolStats;
  std::vector<fw::WeakRef<VoStatFloat>> mFloatStats;
  std::vector<fw::WeakRef<VoStatInt>> mIntStats;
  std::vector<fw::WeakRef<VoStatString>> mStringStats;

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline VoStats* sInstance = nullptr;
};

}  // namespace frostwake
