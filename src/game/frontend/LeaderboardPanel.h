#pragma once
// The local leaderboard as a panel over the screen: the best seasons, the one under way, and a Close
// button (click, touch or Return, the UI's focus starts on it). The screen behind it hands its Escape
// here first (CloseOpen), so the back key closes the board and nothing else.
#include <string>

#include "engine/scene/Component.h"
#include "game/services/LocalLeaderboard.h"

namespace frostwake {

class LeaderboardPanel : public fw::Component {
 public:
  static constexpr const char* kTemplate = LocalLeaderboard::kPanelTemplate;
  static constexpr const char* kObjectName = LocalLeaderboard::kPanelObjectName;
  static constexpr const char* kRowsPath = "Canvas/Safe area/Board/Rows";
  static constexpr const char* kCurrentPath = "Canvas/Safe area/Board/Current";
  static constexpr const char* kCloseButtonPath = "Canvas/Safe area/Board/CloseButton";
  static constexpr const char* kEmptyText = "No season finished yet: finish all 24 races to get on the board.";

  // The season under way: "This season: 34 points, 3rd place, after 5 of 24 races".
  static std::string CurrentSeasonLine();

  // Closes the board if one is up; false when none is.
  static bool CloseOpen();
  // Whether a board is up and not already closing.
  static bool IsOpen();

  void Start() override;

 private:
  void Close();
  bool mIsClosing = false;
};

}  // namespace frostwake
