/*
 * Shows a list of saved races through a window of kRows row buttons and hands the chosen file's
 * path to a callback. mFirstRow is the entry in the top row and mChosen the picked entry, -1 for
 * none; SetEntries, Choose and Step change them and then call Show, which redraws the page from
 * them. Refused entries are never chosen. Leaving, by Watch or Hub, happens once: mIsLeaving is
 * not cleared.
 */
#include "game/frontend/ReplayList.h"

#include <algorithm>
#include <utility>

#include "engine/input/KeyCode.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenButton.h"
#include "game/core/VoInputKey.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {
using namespace fw;

void ReplayList::Awake() {
  const std::string safe = kSafeArea;
  // Each button reads mFirstRow when pressed, so row 2 picks entry 5 while the page starts at 3.
  for (int row = 0; row < kRows; ++row)
    WireScreenButton(*this, "ReplayList", safe + "List/Row" + std::to_string(row),
                     [this, row] { Choose(mFirstRow + row); });
  WireScreenButton(*this, "ReplayList", safe + "List/UpButton", [this] { Step(-1); });
  WireScreenButton(*this, "ReplayList", safe + "List/DownButton", [this] { Step(1); });
  WireScreenButton(*this, "ReplayList", safe + "HubButton", [this] { OnHubButton(); });
  WireScreenButton(*this, "ReplayList", safe + "WatchButton", [this] { OnWatchButton(); });
  if (VoInputKey* keys = VoInputKey::Instance())
    keys->AddEvent(kKeyEscape, VoInputKey::kUp, {this, &ReplayList::OnHubButton});
  Show();
}

void ReplayList::SetEntries(std::vector<Entry> inEntries) {
  mEntries = std::move(inEntries);
  mFirstRow = 0;
  mChosen = -1;
  for (size_t i = 0; i < mEntries.size() && mChosen < 0; ++i)
    if (!mEntries[i].isRefused) mChosen = static_cast<int>(i);
  // If the first playable entry is 7, the page starts at 3 and shows it in the bottom row.
  if (mChosen >= kRows) mFirstRow = mChosen - kRows + 1;
  Show();
}

void ReplayList::Choose(int inIndex) {
  if (inIndex < 0 || inIndex >= static_cast<int>(mEntries.size())) return;
  // A refused file stays on the list, to say so, but cannot be picked.
  if (mEntries[static_cast<size_t>(inIndex)].isRefused) return;
  mChosen = inIndex;
  if (mChosen < mFirstRow) mFirstRow = mChosen;
  if (mChosen >= mFirstRow + kRows) mFirstRow = mChosen - kRows + 1;
  Show();
}

// The arrows step the choice over refused lines; at either end they still scroll the page, so every
// line can be read.
void ReplayList::Step(int inBy) {
  const int count = static_cast<int>(mEntries.size());
  // With nothing chosen mChosen is -1, so a step down starts at entry 0 and a step up skips the
  // loop.
  for (int i = mChosen + inBy; i >= 0 && i < count; i += inBy)
    if (!mEntries[static_cast<size_t>(i)].isRefused) {
      Choose(i);
      return;
    }
  // Eight entries let the page start no later than 3. With fewer than five, count - kRows is
  // negative, and the max keeps clamp's upper bound from falling below its lower one.
  mFirstRow = std::clamp(mFirstRow + inBy, 0, std::max(0, count - kRows));
  Show();
}

void ReplayList::OnWatchButton() {
  // With no player set this returns before mIsLeaving is set, so the Hub button still works.
  if (mIsLeaving || mChosen < 0 || !mPlay) return;
  mIsLeaving = true;
  mPlay(mEntries[static_cast<size_t>(mChosen)].path);
}

void ReplayList::OnHubButton() {
  if (mIsLeaving) return;
  mIsLeaving = true;
  SceneManager::LoadScene(RaceSchedule::kHubScene);
}

void ReplayList::SetText(const std::string& inPath, const std::string& inText) {
  GameObject* g = gameObject()->FindChild(kSafeArea + inPath);
  if (Text* t = g ? g->GetComponent<Text>() : nullptr)
    t->text = inText;
  else
    LogError("ReplayList: no text at " + inPath);
}

void ReplayList::Show() {
  const std::string safe = kSafeArea;
  for (int row = 0; row < kRows; ++row) {
    const int index = mFirstRow + row;
    // With fewer entries than rows, the spare buttons are hidden and their texts left as they
    // were.
    const bool shown = index < static_cast<int>(mEntries.size());
    const std::string path = "List/Row" + std::to_string(row);
    GameObject* button = gameObject()->FindChild(safe + path);
    if (!button) continue;
    button->SetActive(shown);
    if (!shown) continue;
    const Entry& e = mEntries[static_cast<size_t>(index)];
    const bool chosen = index == mChosen;
    SetText(path + "/Race", chosen ? "> " + e.race : e.race);
    SetText(path + "/Date", e.date);
    SetText(path + "/Place", e.place);
    SetText(path + "/Time", e.time);
    SetText(path + "/Best", e.isBest ? "Best" : "");
    if (Button* b = button->GetComponent<Button>()) b->SetInteractable(!e.isRefused);
  }
  int playable = 0;
  for (const Entry& e : mEntries) playable += e.isRefused ? 0 : 1;
  // A page starting at index 3 of 12 entries reads "4-8 of 12".
  SetText("List/Count", mEntries.empty() ? ""
                                         : std::to_string(mFirstRow + 1) + "-" +
                                               std::to_string(std::min<int>(mFirstRow + kRows, mEntries.size())) +
                                               " of " + std::to_string(mEntries.size()));
  SetText("List/Message", mEntries.empty() ? "No replays yet: every race you finish or leave is kept here."
                          : playable == 0  ? "None of these can be played here."
                                           : "");
  // SetEntries picks the first playable entry, so whenever Watch is enabled there is a choice for
  // it to act on.
  if (GameObject* watch = gameObject()->FindChild(safe + "WatchButton"))
    if (Button* b = watch->GetComponent<Button>()) b->SetInteractable(playable > 0);
}

}  // namespace frostwake
