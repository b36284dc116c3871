/*
 * Passes the text of one remote element to the stat this component is bound to. Bind finds the
 * loader by name and subscribes; when the loader raises its event, OnDataLoaded looks up the tag,
 * parses the text for the stat's type and sets the stat. Text that fails to parse is logged and
 * reported back to the loader, which then withholds its once-ever mark.
 */
#include "game/persistence/VoNetworkDataStat.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/persistence/VoNetworkLoadData.h"
#include "game/persistence/VoStatBool.h"
#include "game/persistence/VoStatFloat.h"
#include "game/persistence/VoStatInt.h"
#include "game/persistence/VoStatString.h"

namespace frostwake {
using namespace fw;

namespace {

std::string Trimmed(const std::string& inText) {
  size_t a = 0, b = inText.size();
  while (a < b && std::isspace(static_cast<unsigned char>(inText[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(inText[b - 1]))) --b;
  return inText.substr(a, b - a);
}

bool ReadInt(const std::string& inText, int& outValue) {
  const std::string t = Trimmed(inText);
  // from_chars takes no leading plus, so "+5" is read from the 5; a lone "+" is left in place and
  // fails.
  const char* begin = t.data() + (t.size() > 1 && t[0] == '+' ? 1 : 0);
  auto result = std::from_chars(begin, t.data() + t.size(), outValue);
  // The whole text must be used and fit an int: "12abc" stops early and "99999999999" is out of
  // range, so both fail.
  return !t.empty() && result.ec == std::errc() && result.ptr == t.data() + t.size();
}

bool ReadFloat(const std::string& inText, float& outValue) {
  const std::string t = Trimmed(inText);
  if (t.empty()) return false;
  char* end = nullptr;
  outValue = std::strtof(t.c_str(), &end);
  // Rejects leftovers as in "1.5x", and also "nan", "inf" and an overflowing "1e999", which strtof
  // itself accepts.
  return end == t.c_str() + t.size() && std::isfinite(outValue);
}

bool ReadBool(const std::string& inText, bool& outValue) {
  std::string t = Trimmed(inText);
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t != "true" && t != "false") return false;
  outValue = t == "true";
  return true;
}

}  // namespace

void VoNetworkDataStat::Bind() {
  // Once a loader is found, further calls do nothing, so the handler is not added twice; until
  // then a later call can try again.
  if (mLoader || mVoLoadDataName.empty()) return;
  World* world = World::Current();
  if (!world) return;
  for (VoNetworkLoadData* loader : world->FindObjectsOfType<VoNetworkLoadData>(true)) {
    if (loader->mName != mVoLoadDataName) continue;
    loader->HandleDataLoaded.Add(this, &VoNetworkDataStat::OnDataLoaded);
    loader->AddBoundTag(mTag);
    mLoader.Reset(loader);
    return;
  }
}

void VoNetworkDataStat::OnDataLoaded(const VoFileXML::Document& inXML) {
  // An absent tag is no refusal: the stat stays and the loader is not told.
  if (!inXML || !VoFileXML::IsTagInXML(mTag, *inXML)) return;
  const std::string text = VoFileXML::GetXmlNodeString(mTag, *inXML);
  auto refuse = [&](const char* inKind) {
    LogWarning("VoNetworkDataStat: " + mTag + ": \"" + text + "\" does not read as " + inKind + "; the stat stays");
    if (VoNetworkLoadData* loader = mLoader.get()) loader->NoteRefused();
  };
  // The first stat present in the order int, float, string, bool takes the value.
  if (VoStatInt* stat = mIntStat.get()) {
    int value = 0;
    if (!ReadInt(text, value)) return refuse("an integer");
    if (!mIsInitialOverride) {
      stat->SetStat(value, true);
    } else {
      stat->OverrideInitial(value);
    }
  } else if (VoStatFloat* stat = mFloatStat.get()) {
    float value = 0.0f;
    if (!ReadFloat(text, value)) return refuse("a number");
    stat->SetStat(value, true);
  } else if (VoStatString* stat = mStringStat.get()) {
    stat->SetStat(text, true);
  } else if (VoStatBool* stat = mBoolStat.get()) {
    bool value = false;
    if (!ReadBool(text, value)) return refuse("true or false");
    stat->SetStat(value, true);
  }
}

}  // namespace frostwake
