#include "game/persistence/VoStatInt.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/persistence/VoStats.h"

namespace frostwake {
using namespace fw;

void VoStatInt::SetStat(int inValue) {
  if (mIsConstant) return;
  if (mIsDebugLog) Log("VoStatInt:SetStat:" + mKey + ":" + std::to_string(inValue));
  mInt = inValue;
  HandleStatChanged.Raise(mInt);
}

void VoStatInt::SetStat(int inValue, bool inIsSave) {
  // Tested here as well because the inner SetStat returns without a sign, and the save would still
  // run.
  if (mIsConstant) return;
  SetStat(inValue);
  if (inIsSave) Save();
}

void VoStatInt::Reset() { SetStat(mInitialInt); }

void VoStatInt::Init() {
  // The plain key tells whether anything was ever stored, for scrambled stats too.
  mIsInitial = !Prefs::HasKey(mKey);
  if (mIsConstant)
    mInt = mInitialInt;
  else
    mInt = mIsEncrypted ? VoMathEncryption::GetInt(mKey, mInitialInt) : Prefs::GetInt(mKey, mInitialInt);
  if (mIsDebugLog) Log("VoStatInt:Init:" + mKey + ":" + std::to_string(mInt));
}

void VoStatInt::Store() {
  // The value already stored is not written again: that would mark the store changed and rewrite it.
  const bool stored = Prefs::HasKey(mKey) && Prefs::GetInt(mKey, ~mInt) == mInt &&
                      (!mIsEncrypted || VoMathEncryption::CheckEncryption(mKey, "int", std::to_string(mInt)));
  if (!stored) {
    if (mIsEncrypted)
      VoMathEncryption::SetInt(mKey, mInt);
    else
      Prefs::SetInt(mKey, mInt);
  }
}

void VoStatInt::Save() {
  Store();
  HandleSaveStat.Raise(mInt);
  // Never this stat alone: the store is flushed with every other stat's value, in one save.
  VoStats::SaveAll();
}

void VoStatInt::OverrideInitial(int inInitial) {
  // With an initial 100 and nothing stored, an override of 250 sets 250, but a value already moved
  // to 130 stays. mInitialInt is not changed, so Reset still goes back to 100.
  if (mIsInitial && mInt == mInitialInt) SetStat(inInitial);
  mIsInitial = false;
}

VoStatInt* VoStatInt::Find(std::string_view inKey) {
  World* world = World::Current();
  if (!world) return nullptr;
  for (VoStatInt* s : world->FindObjectsOfType<VoStatInt>())
    if (s->mKey == inKey) return s;
  return nullptr;
}

void VoStatInt::Start() {
  // Listeners that subscribed at creation get the loaded value.
  HandleStatChanged.Raise(mInt);
  if (mIsDebugLog) Log("VoStatInt:" + mKey + ": " + std::to_string(mInt));
}

}  // namespace frostwake
