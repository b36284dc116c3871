#pragma once
// The hub's free race: the player picks a track (the game's own and their own), a lap race or a Gate
// Chase, the laps and the level, and races it one-off: the results, then back to the hub, with no
// points and the season where it was. Every choice is a button, so the mouse, the keyboard's focus
// and a gamepad all work it; Escape (a gamepad's B) goes back to the hub.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/ai/RacerAIDifficulty.h"

namespace frostwake {

class FreeRace : public fw::Component {
 public:
  struct Track {
    std::string scene;
    std::string title;
  };
  static constexpr const char* kSafeArea = "Canvas/Safe area/";
  // The track list shows this many rows at a time, the chosen one among them.
  static constexpr int kRows = 5;
  static constexpr int kDefaultLaps = 5;

  // The tracks to choose from, the first one chosen; their previews are "Tracks/<scene>".
  void SetTracks(std::vector<Track> inTracks);
  const std::vector<Track>& tracks() const { return mTracks; }

  void Awake() override;

  int chosenTrack() const { return mTrack; }
  bool isGate() const { return mIsGate; }
  int laps() const { return mLaps; }
  Difficulty level() const { return mLevel; }

  void ChooseTrack(int inIndex);
  void StepTrack(int inBy);
  void ToggleKind();
  void StepLaps(int inBy);
  void StepLevel(int inBy);
  void OnRaceButton();
  void OnHubButton();

  // "Row0".."Row4" of the list show tracks from this one on.
  int firstRow() const { return mFirstRow; }

 private:
  void Show();
  void SetText(const std::string& inPath, const std::string& inText);

  std::vector<Track> mTracks;
  int mTrack = 0;
  int mFirstRow = 0;
  bool mIsGate = false;
  int mLaps = kDefaultLaps;
  Difficulty mLevel = Difficulty::kNormal;
  bool mIsLeaving = false;
};

}  // namespace frostwake
