/*
 * Holds one text in memory, read by Init and written by Save through the scrambled or the plain
 * store, as mIsEncrypted says. A set reaches the store only with a save.
 */
#include "game/persistence/VoStatString.h"

#include "engine/platform/Prefs.h"
#include "game/persistence/VoMathEncryption.h"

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

void VoStatString::Save() {
  if (mIsEncrypted)
    VoMathEncryption::SetString(mKey, mString);
  else
    Prefs::SetString(mKey, mString);
  HandleSaveStat.Raise(mString);
  Prefs::Save();
}

void VoStatString::Start() { HandleStatChanged.Raise(mString); }

}  // namespace frostwake
