/*
 * Fills the board's texts once in Start, from the kept seasons and the season under way, and
 * closes it at most once. The static IsOpen and CloseOpen find the panel by its object name rather
 * than through a stored pointer. The Close button and CloseOpen both end in Close, whose flag
 * marks the board as gone before it is destroyed.
 */
#include "game/frontend/LeaderboardPanel.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenButton.h"
#include "game/persistence/VoStats.h"
#include "game/race/RaceSchedule.h"
#include "game/services/LocalLeaderboard.h"
#include "game/util/VoUtil.h"

namespace frostwake {
using namespace fw;

namespace {

void SetText(GameObject& inRoot, const char* inPath, const std::string& inText) {
  if (GameObject* g = inRoot.FindChild(inPath))
    if (Text* text = g->GetComponent<Text>()) text->text = inText;
}

}  // namespace

void LeaderboardPanel::Start() {
  std::string rows;
  int rank = 1;
  for (const LocalLeaderboard::Entry& e : LocalLeaderboard::Entries()) {
    if (!rows.empty()) rows += "\n";
    rows += LocalLeaderboard::EntryLine(rank++, e);
  }
  SetText(*gameObject(), kRowsPath, rows.empty() ? kEmptyText : rows);
  SetText(*gameObject(), kCurrentPath, CurrentSeasonLine());
  WireScreenButton(*this, "LeaderboardPanel", kCloseButtonPath, [this] { Close(); });
}

std::string LeaderboardPanel::CurrentSeasonLine() {
  VoStats* stats = VoStats::Instance();
  VoStatInt* points = stats->GetIntStat("Racer0Points");
  VoStatInt* place = stats->GetIntStat("Racer0Place");
  // With the current race index at 4, this is 5 once that race has been run and 4 before it.
  const int raced = RaceSchedule::currentRace() + (RaceSchedule::isCurrentRaceRaced() ? 1 : 0);
  if (raced == 0 || !points) return "This season: no race yet";
  // A missing place stat counts as last place.
  return "This season: " + std::to_string(points->value()) + " points, " +
         VoUtil::GetPlaceString(place ? place->value() : RaceSchedule::kRacerCount) + " place, after " +
         std::to_string(raced) + " of " + std::to_string(RaceSchedule::raceCount()) + " races";
}

namespace {
// The board up, closing or not; null when none is.
LeaderboardPanel* Board() {
  GameObject* panel = GameObject::Find(std::string("/") + LeaderboardPanel::kObjectName);
  return panel ? panel->GetComponent<LeaderboardPanel>() : nullptr;
}
}  // namespace

bool LeaderboardPanel::IsOpen() {
  LeaderboardPanel* board = Board();
  return board && !board->mIsClosing;
}

bool LeaderboardPanel::CloseOpen() {
  if (!IsOpen()) return false;
  LeaderboardPanel* board = Board();
  PlayButtonSound();
  board->Close();
  return true;
}

// The flag makes IsOpen false at once and turns a second Close into a no-op, whether or not the
// object can still be found.
void LeaderboardPanel::Close() {
  if (mIsClosing) return;
  mIsClosing = true;
  Destroy(gameObject());
}

}  // namespace frostwake
