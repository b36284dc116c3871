#include "game/persistence/VoStatFloat.h"

#include <cmath>
#include <limits>

#include "engine/platform/Prefs.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/persistence/VoStats.h"

namespace frostwake {
using namespace fw;

void VoStatFloat::SetStat(float inValue) {
  mFloat = inValue;
  HandleStatChanged.Raise(mFloat);
}

void VoStatFloat::SetStat(float inValue, bool inIsSave) {
  SetStat(inValue);
  if (inIsSave) Save();
}

void VoStatFloat::Reset() { SetStat(mInitialFloat); }

void VoStatFloat::Init() {
  float stored = mIsEncrypted ? VoMathEncryption::GetFloat(mKey, mInitialFloat) : Prefs::GetFloat(mKey, mInitialFloat);
  // A hand-edited NaN sensitivity would leave the skier unable to steer, and be saved back for good.
  mFloat = std::isfinite(stored) && stored >= mMinFloat && stored <= mMaxFloat ? stored : mInitialFloat;
}

void VoStatFloat::Store() {
  // The value already stored is not written again: that would mark the store changed and rewrite it.
  const bool stored =
      Prefs::HasKey(mKey) && Prefs::GetFloat(mKey, std::numeric_limits<float>::quiet_NaN()) == mFloat &&
      (!mIsEncrypted || VoMathEncryption::CheckEncryption(mKey, "float", VoMathEncryption::FloatCheckText(mFloat)));
  if (!stored) {
    if (mIsEncrypted)
      VoMathEncryption::SetFloat(mKey, mFloat);
    else
      Prefs::SetFloat(mKey, mFloat);
  }
}

void VoStatFloat::Save() {
  Store();
  HandleSaveStat.Raise(mFloat);
  // Never this stat alone: the store is flushed with every other stat's value, in one save.
  VoStats::SaveAll();
}

void VoStatFloat::Start() { HandleStatChanged.Raise(mFloat); }

}  // namespace frostwake
