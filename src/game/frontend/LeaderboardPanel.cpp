#include "game/frontend/LeaderboardPanel.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenButton.h"
#include "game/services/LocalLeaderboard.h"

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
  SetText(*gameObject(), kCurrentPath, LocalLeaderboard::CurrentSeasonLine());
  WireScreenButton(*this, "LeaderboardPanel", kCloseButtonPath, [this] { Close(); });
}

bool LeaderboardPanel::CloseOpen() {
  GameObject* panel = GameObject::Find(std::string("/") + kObjectName);
  LeaderboardPanel* board = panel ? panel->GetComponent<LeaderboardPanel>() : nullptr;
  if (!board || board->mIsClosing) return false;
  PlayButtonSound();
  board->Close();
  return true;
}

void LeaderboardPanel::Close() {
  if (mIsClosing) return;
  mIsClosing = true;
  Destroy(gameObject());
}

}  // namespace frostwake
