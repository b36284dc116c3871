#pragma once
// Copies the text of one element of the remote data file into one stat: as a plain new value, or
// (mIsInitialOverride, ints) only as a new starting value for a player who has not changed the stat.
// Text that does not read as the stat's type leaves the stat as it was and says so.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/persistence/VoFileXML.h"

namespace frostwake {

class VoStatBool;
class VoStatFloat;
class VoStatInt;
class VoStatString;
class VoNetworkLoadData;

class VoNetworkDataStat : public fw::Component {
 public:
  bool mIsInitialOverride = false;
  std::string mVoLoadDataName;
  std::string mTag;
  fw::WeakRef<VoStatBool> mBoolStat;
  fw::WeakRef<VoStatInt> mIntStat;
  fw::WeakRef<VoStatFloat> mFloatStat;
  fw::WeakRef<VoStatString> mStringStat;

  void OnDataLoaded(const VoFileXML::Document& inXML);

  // Finds its loader and listens to it; Awake does it, a layout that names the loader later calls it.
  void Bind();

  void Awake() override { Bind(); }

 private:
  fw::WeakRef<VoNetworkLoadData> mLoader;
};

}  // namespace frostwake
