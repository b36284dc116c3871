#pragma once
// The tester's overlay in a window: F3 shows and hides it (hidden at the start). It shows the race's
// state (each racer's place, its pacing's goal place and distance), the frame time, and switches for
// the debugging aids (the computer racers' state log, the sound log, the text size), and it starts the
// local network test's server or client on the stored address. While shown it takes the menu keys (Tab,
// the arrows, Return) from the game, so moving through it neither steers nor presses a button beneath;
// A and D still steer. Headless runs never make one: it only reads the race and writes the log.
#include <chrono>
#include <cstdint>
#include <string>

#include "app/DebugRaceState.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/GameLoop.h"
#include "engine/ui/GuiContext.h"
#include "engine/ui/GuiLayer.h"

namespace frostwake {

class DebugOverlay : public fw::Subsystem {
 public:
  static constexpr int kToggleKey = fw::kKeyF3;

  DebugOverlay();
  ~DebugOverlay() override;
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  // After the frame's updates, before the renderer draws (so add it to the loop before the renderer).
  void OnRender() override;

  bool isShown() const { return mShown; }
  void SetShown(bool inShown);
  const fw::GuiContext& gui() const { return mGui; }
  const DebugRaceState& race() const { return mRace; }

  // The switches, as the tester left them.
  bool mIsAiLog = false;
  bool mIsSoundLog = false;
  int mTextSize = 1;  // index into kTextSizes

  static constexpr int kTextSizes[] = {13, 16, 20};

 private:
  void Build();
  void RacePanel();
  void Switches();
  void NetworkTest();
  void ApplySwitches();

  fw::GuiContext mGui;
  fw::GuiLayer mLayer{mGui};
  DebugRaceState mRace;
  bool mShown = false;
  float mScale = 1.0f;  // the screen's height over 720
  bool mAiLogApplied = false, mSoundLogApplied = false;
  // Wall time between drawn frames, smoothed, for the frame time line.
  std::chrono::steady_clock::time_point mLastFrame;
  double mFrameSeconds = 0.0;
  uint64_t mLastPictures = 0;
  bool mServerAsked = false, mClientAsked = false;
  bool mClientConnected = false;
  std::string mNetworkAddress;
};

}  // namespace frostwake
