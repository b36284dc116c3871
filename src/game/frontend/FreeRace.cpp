/*
 * Runs the screen where the player sets up a single race: track, kind, laps and level. Awake wires
 * the buttons and the Escape key to small handlers; each changes one choice, keeps it in range and
 * calls Show, which redraws the whole screen from the members. The texts are therefore never the
 * source of a choice. The race and hub buttons leave the screen and share mIsLeaving, so only the
 * first of them takes effect.
 */
#include "game/frontend/FreeRace.h"

#include <algorithm>
#include <utility>

#include "engine/input/KeyCode.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenButton.h"
#include "game/core/VoInputKey.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {
using namespace fw;

namespace {
// Used only for the label in Show; the number is not passed to the race.
constexpr int kGatesInAChase = 10;
}  // namespace

// The level starts at the current difficulty. Steps made here change only mLevel, which is handed
// to the race.
void FreeRace::Awake() {
  mLevel = RacerAIDifficulty::current();
  const std::string safe = kSafeArea;
  // Each row's handler captures its row number but reads mFirstRow at the click, so the same
  // button chooses another track once the list has scrolled.
  for (int row = 0; row < kRows; ++row)
    WireScreenButton(*this, "FreeRace", safe + "List/Row" + std::to_string(row),
                     [this, row] { ChooseTrack(mFirstRow + row); });
  WireScreenButton(*this, "FreeRace", safe + "List/UpButton", [this] { StepTrack(-1); });
  WireScreenButton(*this, "FreeRace", safe + "List/DownButton", [this] { StepTrack(1); });
  WireScreenButton(*this, "FreeRace", safe + "Kind/KindButton", [this] { ToggleKind(); });
  WireScreenButton(*this, "FreeRace", safe + "Laps/DownButton", [this] { StepLaps(-1); });
  WireScreenButton(*this, "FreeRace", safe + "Laps/UpButton", [this] { StepLaps(1); });
  WireScreenButton(*this, "FreeRace", safe + "Level/DownButton", [this] { StepLevel(-1); });
  WireScreenButton(*this, "FreeRace", safe + "Level/UpButton", [this] { StepLevel(1); });
  WireScreenButton(*this, "FreeRace", safe + "HubButton", [this] { OnHubButton(); });
  WireScreenButton(*this, "FreeRace", safe + "RaceButton", [this] { OnRaceButton(); });
  // No matching removal is needed: the registry drops a callback whose owner was destroyed.
  if (VoInputKey* keys = VoInputKey::Instance())
    keys->AddEvent(kKeyEscape, VoInputKey::kUp, {this, &FreeRace::OnHubButton});
  Show();
}

// Selection and scroll go back to 0 together, as the old values may lie beyond the new list.
void FreeRace::SetTracks(std::vector<Track> inTracks) {
  mTracks = std::move(inTracks);
  mTrack = mFirstRow = 0;
  Show();
}

// Out-of-range indices are clamped, so stepping up from the first track or down from the last
// stays put. An empty list returns early, since its upper bound would be -1.
void FreeRace::ChooseTrack(int inIndex) {
  if (mTracks.empty()) return;
  mTrack = std::clamp(inIndex, 0, static_cast<int>(mTracks.size()) - 1);
  // The list scrolls to keep the chosen track in view.
  if (mTrack < mFirstRow) mFirstRow = mTrack;
  // Puts the chosen track in the last visible row: with 5 rows, choosing track 7 makes 3 the
  // first, and rows 3 to 7 show.
  if (mTrack >= mFirstRow + kRows) mFirstRow = mTrack - kRows + 1;
  Show();
}

void FreeRace::StepTrack(int inBy) { ChooseTrack(mTrack + inBy); }

void FreeRace::ToggleKind() {
  mIsGate = !mIsGate;
  Show();
}

// At least one lap. The number survives a switch to a gate chase and back.
void FreeRace::StepLaps(int inBy) {
  mLaps = std::clamp(mLaps + inBy, 1, RaceSchedule::kMaxLaps);
  Show();
}

void FreeRace::StepLevel(int inBy) {
  // The bounds are the values of Easy and Hard, which also keeps mLevel a valid index for the
  // names in Show.
  mLevel = static_cast<Difficulty>(std::clamp(static_cast<int>(mLevel) + inBy, 0, 2));
  Show();
}

// The index needs no check here: SetTracks resets it and ChooseTrack clamps it. The flag is set
// before loading, so a second press or Escape cannot start another load.
void FreeRace::OnRaceButton() {
  if (mIsLeaving || mTracks.empty()) return;
  mIsLeaving = true;
  RaceSchedule::LoadOneOffRace(mTracks[static_cast<size_t>(mTrack)].scene, mLaps, mIsGate, mLevel);
}

void FreeRace::OnHubButton() {
  if (mIsLeaving) return;
  mIsLeaving = true;
  SceneManager::LoadScene(RaceSchedule::kHubScene);
}

// A missing object or one without a Text is logged and skipped, so the rest of the screen still
// updates.
void FreeRace::SetText(const std::string& inPath, const std::string& inText) {
  GameObject* g = gameObject()->FindChild(kSafeArea + inPath);
  if (Text* t = g ? g->GetComponent<Text>() : nullptr)
    t->text = inText;
  else
    LogError("FreeRace: no text at " + inPath);
}

void FreeRace::Show() {
  const std::string safe = kSafeArea;
  for (int row = 0; row < kRows; ++row) {
    const int index = mFirstRow + row;
    // With 3 tracks and the list at its top, the fourth row would show index 3 and is hidden
    // instead.
    const bool shown = index < static_cast<int>(mTracks.size());
    GameObject* button = gameObject()->FindChild(safe + "List/Row" + std::to_string(row));
    if (!button) continue;
    button->SetActive(shown);
    if (!shown) continue;
    const std::string& title = mTracks[static_cast<size_t>(index)].title;
    SetText("List/Row" + std::to_string(row) + "/Text", index == mTrack ? "> " + title + " <" : title);
  }
  SetText("List/Count",
          mTracks.empty() ? "No tracks" : std::to_string(mTrack + 1) + " of " + std::to_string(mTracks.size()));
  SetText("Kind/KindButton/Text", mIsGate ? "Gate Chase" : "Lap race");
  SetText("Laps/Value", mIsGate ? std::to_string(kGatesInAChase) + " gates"
                                : std::to_string(mLaps) + (mLaps == 1 ? " lap" : " laps"));
  // A chase ends at its last gate: its laps are not the player's to choose.
  for (const char* name : {"Laps/DownButton", "Laps/UpButton"})
    if (GameObject* b = gameObject()->FindChild(safe + name)) b->SetActive(!mIsGate);
  // Indexed by the Difficulty value, so the order must follow the enum.
  const char* levels[] = {"Easy", "Normal", "Hard"};
  SetText("Level/Value", levels[static_cast<int>(mLevel)]);
  // An empty list has no title to read, so the name is blanked.
  SetText("TrackName", mTracks.empty() ? "" : mTracks[static_cast<size_t>(mTrack)].title);
  // The chosen track's map, as the pre-race screen draws it.
  if (GameObject* previews = gameObject()->FindChild("Tracks"))
    for (size_t i = 0; i < mTracks.size(); ++i)
      if (GameObject* p = previews->FindChild(mTracks[i].scene)) p->SetActive(static_cast<int>(i) == mTrack);
}

}  // namespace frostwake
