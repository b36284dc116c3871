#include "game/persistence/VoStatFloat.h"

#include "engine/platform/Prefs.h"
#include "game/persistence/VoMathEncryption.h"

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
  mFloat = mIsEncrypted ? VoMathEncryption::GetFloat(mKey, mInitialFloat) : Prefs::GetFloat(mKey, mInitialFloat);
}

void VoStatFloat::Save() {
  if (mIsEncrypted)
    VoMathEncryption::SetFloat(mKey, mFloat);
  else
    Prefs::SetFloat(mKey, mFloat);
  HandleSaveStat.Raise(mFloat);
  Prefs::Save();
}

void VoStatFloat::Start() { HandleStatChanged.Raise(mFloat); }

}  // namespace frostwake
