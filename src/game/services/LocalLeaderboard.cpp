/*
 * Keeps a ranked list of seasons as one text in Prefs. Record reads the list through Entries, adds
 * the new season, ranks and cuts it, then writes the whole text again, so nothing is held in
 * memory between calls. EntryLine words one row, and Show puts up the panel unless one is already
 * there.
 */
#include "game/services/LocalLeaderboard.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/platform/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "game/util/VoUtil.h"

namespace frostwake {
using namespace fw;

namespace {

// Succeeds only when the number takes up the whole text: "12" reads, while "", "12a" and " 12"
// fail.
bool ReadInt(std::string_view inText, int& outValue) {
  auto result = std::from_chars(inText.data(), inText.data() + inText.size(), outValue);
  return result.ec == std::errc() && result.ptr == inText.data() + inText.size();
}

// With 120 points each, place 1 ranks above place 3; with equal places too, season 2 ranks above
// season 5.
bool Better(const LocalLeaderboard::Entry& a, const LocalLeaderboard::Entry& b) {
  if (a.mPoints != b.mPoints) return a.mPoints > b.mPoints;
  if (a.mPlace != b.mPlace) return a.mPlace < b.mPlace;
  return a.mSeason < b.mSeason;
}

}  // namespace

std::vector<LocalLeaderboard::Entry> LocalLeaderboard::Entries() {
  std::vector<Entry> entries;
  std::istringstream in(Prefs::GetString(kKey));
  for (std::string item; std::getline(in, item, ';');) {
    Entry e;
    const size_t a = item.find(',');
    // A missing first comma carries npos into b, so the one test below drops every item with fewer
    // than two commas.
    const size_t b = a == std::string::npos ? a : item.find(',', a + 1);
    if (b == std::string::npos) continue;
    std::string_view view(item);
    if (ReadInt(view.substr(0, a), e.mSeason) && ReadInt(view.substr(a + 1, b - a - 1), e.mPoints) &&
        ReadInt(view.substr(b + 1), e.mPlace))
      entries.push_back(e);
  }
  // The stored text may be out of order, so its order is not relied on.
  std::stable_sort(entries.begin(), entries.end(), Better);
  if (entries.size() > static_cast<size_t>(kMaxEntries)) entries.resize(kMaxEntries);
  return entries;
}

void LocalLeaderboard::Record(int inSeason, int inPoints, int inPlace) {
  std::vector<Entry> entries = Entries();
  entries.push_back({inSeason, inPoints, inPlace});
  // The new season was added last and the sort is stable, so it lands behind an equal entry.
  std::stable_sort(entries.begin(), entries.end(), Better);
  if (entries.size() > static_cast<size_t>(kMaxEntries)) entries.resize(kMaxEntries);
  std::string text;
  for (const Entry& e : entries) {
    if (!text.empty()) text += ';';
    text += std::to_string(e.mSeason) + "," + std::to_string(e.mPoints) + "," + std::to_string(e.mPlace);
  }
  // Saved with the season's other records, not on its own.
  Prefs::SetString(kKey, text);
}

std::string LocalLeaderboard::EntryLine(int inRank, const Entry& inEntry) {
  return std::to_string(inRank) + ".  Season " + std::to_string(inEntry.mSeason) + "  -  " +
         std::to_string(inEntry.mPoints) + " points  -  " + VoUtil::GetPlaceString(inEntry.mPlace) + " place";
}

void LocalLeaderboard::Show() {
  const Template* tpl = Resources::Load(kPanelTemplate);
  if (!tpl) {
    LogWarning(std::string("LocalLeaderboard: no panel ") + kPanelTemplate);
    return;
  }
  // One board at a time.
  if (GameObject::Find(std::string("/") + kPanelObjectName)) return;
  GameObject* panel = Resources::Instantiate(tpl);
  panel->SetName(kPanelObjectName);
}

}  // namespace frostwake
