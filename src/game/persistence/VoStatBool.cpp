#include "game/persistence/VoStatBool.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/World.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/persistence/VoStats.h"

namespace frostwake {
using namespace fw;

void VoStatBool::SetStat(bool inValue) {
  mBool = inValue;
  HandleStatChanged.Raise(mBool);
}

void VoStatBool::SetStat(bool inValue, bool inIsSave) {
  SetStat(inValue);
  if (inIsSave) Save();
}

void VoStatBool::Reset() { SetStat(mInitialBool); }

void VoStatBool::Init() {
  // The initial flag takes the same integer form as a stored one, so the comparison below serves
  // both.
  const int fallback = mInitialBool ? 1 : 0;
  const int stored = mIsEncrypted ? VoMathEncryption::GetInt(mKey, fallback) : Prefs::GetInt(mKey, fallback);
  mBool = stored == 1;  // any other number, such as a hand-edited 2, is false
}

void VoStatBool::Store() {
  const int stored = mBool ? 1 : 0;
  // The value already stored is not written again: that would mark the store changed and rewrite it.
  const bool unchanged = Prefs::HasKey(mKey) && Prefs::GetInt(mKey, -1) == stored &&
                         (!mIsEncrypted || VoMathEncryption::CheckEncryption(mKey, "int", std::to_string(stored)));
  if (!unchanged) {
    if (mIsEncrypted)
      VoMathEncryption::SetInt(mKey, stored);
    else
      Prefs::SetInt(mKey, stored);
  }
}

void VoStatBool::Save() {
  Store();
  HandleSaveStat.Raise(mBool);
  // Never this stat alone: the store is flushed with every other stat's value, in one save.
  VoStats::SaveAll();
}

VoStatBool* VoStatBool::Find(std::string_view inKey) {
  World* world = World::Current();
  if (!world) return nullptr;
  for (VoStatBool* s : world->FindObjectsOfType<VoStatBool>())
    if (s->mKey == inKey) return s;
  return nullptr;
}

void VoStatBool::Start() { HandleStatChanged.Raise(mBool); }

}  // namespace frostwake
