#include "game/persistence/VoStatString.h"

#include "engine/platform/Prefs.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/persistence/VoStats.h"

namespace frostwake {
using namespace fw;

void VoStatString::SetStat(const std::string& inValue) {
  mString = inValue;
  // Listeners receive a reference to mString itself, so one that keeps the text for later must
  // copy it.
  HandleStatChanged.Raise(mString);
}

void VoStatString::SetStat(const std::string& inValue, bool inIsSave) {
  SetStat(inValue);
  if (inIsSave) Save();
}

void VoStatString::Reset() { SetStat(mInitialString); }

void VoStatString::Init() {
  mString = mIsEncrypted ? VoMathEncryption::GetString(mKey, mInitialString) : Prefs::GetString(mKey, mInitialString);
}

void VoStatString::Store() {
  // The value already stored is not written again: that would mark the store changed and rewrite it.
  // The fallback differs from the value, so a number under the key never passes for it.
  const bool stored = Prefs::HasKey(mKey) && Prefs::GetString(mKey, mString + "\n") == mString &&
                      (!mIsEncrypted || VoMathEncryption::CheckEncryption(mKey, "string", mString));
  if (!stored) {
    if (mIsEncrypted)
      VoMathEncryption::SetString(mKey, mString);
    else
      Prefs::SetString(mKey, mString);
  }
}

void VoStatString::Save() {
  Store();
  HandleSaveStat.Raise(mString);
  // Never this stat alone: the store is flushed with every other stat's value, in one save.
  VoStats::SaveAll();
}

void VoStatString::Start() { HandleStatChanged.Raise(mString); }

}  // namespace frostwake
