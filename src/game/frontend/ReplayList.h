#pragma once
// The hub's Replays screen: the races kept in the data folder, newest first, a page of rows at a time,
// each with its race, date, the player's place and time, the best run of each race marked; a file that
// could not be read is one dimmed line saying why. Choosing a row and Watch plays it; Hub (Escape, a
// gamepad's B) goes back. Every choice is a button, so the mouse, the keyboard's focus and a gamepad
// all work it.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace frostwake {

class ReplayList : public fw::Component {
 public:
  static constexpr const char* kScene = "Replays";
  static constexpr const char* kSafeArea = "Canvas/Safe area/";
  static constexpr int kRows = 5;
  // The texts of a row, each in the child of that name of the row's button.
  static constexpr const char* kColumns[] = {"Race", "Date", "Place", "Time", "Best"};

  struct Entry {
    std::string path;     // the file
    std::string race;     // "Oval, 5 laps"; for a refused file, its name and why
    std::string date;     // "2027-01-03 00:29"
    std::string place;    // "5th", "-" with none
    std::string time;     // "1:17.13"
    bool isBest = false;  // the best kept run of its race
    bool isRefused = false;
  };

  // The entries to show, the first playable one chosen.
  void SetEntries(std::vector<Entry> inEntries);
  const std::vector<Entry>& entries() const { return mEntries; }
  // Told the path of the replay to play.
  void SetPlayer(std::function<void(const std::string&)> inPlay) { mPlay = std::move(inPlay); }

  void Awake() override;

  // -1 when nothing can be chosen.
  int chosen() const { return mChosen; }
  int firstRow() const { return mFirstRow; }
  void Choose(int inIndex);
  void Step(int inBy);
  void OnWatchButton();
  void OnHubButton();

 private:
  void Show();
  void SetText(const std::string& inPath, const std::string& inText);

  std::vector<Entry> mEntries;
  std::function<void(const std::string&)> mPlay;
  int mChosen = -1;
  int mFirstRow = 0;
  bool mIsLeaving = false;
};

}  // namespace frostwake
