/*
 * Handles the overlay's key, its switches and its panel, all from OnRender. The switches are
 * applied even while the panel is hidden; the timing, scaling and drawing happen only while it is
 * shown. Build lays the widgets out in call order, and those widgets write straight into the
 * switch fields, so a change made in one frame reaches the game through ApplySwitches in the next.
 */
#include "app/DebugOverlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/NetworkTestCommand.h"
#include "content/services/ServiceObjects.h"
#include "engine/input/Input.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Font.h"
#include "game/ai/VehicleAI.h"
#include "game/core/VoSound.h"
#include "game/services/VoNetwork.h"
#include "game/services/VoNetworkServer.h"
#include "game/util/VoDebug.h"

namespace frostwake {
namespace {

using fw::GuiLayoutOption;

constexpr float kPanelWidth = 470.0f;
constexpr float kTopGap = 100.0f;  // below the HUD's lap line
constexpr float kLeft = 16.0f;

// A line of text formatted into a buffer of its own, so the overlay's frames allocate nothing for it.
template <class... T>
std::string_view Format(std::array<char, 192>& ioBuffer, const char* inFormat, T... inValues) {
  // snprintf returns the length the whole text needs, which may exceed the buffer: a 250-character
  // line returns 250, but the view is cut to the 191 characters stored. The view points into
  // ioBuffer, so it holds only until that buffer is written again.
  const int n = std::snprintf(ioBuffer.data(), ioBuffer.size(), inFormat, inValues...);
  if (n <= 0) return {};
  return {ioBuffer.data(), std::min(static_cast<size_t>(n), ioBuffer.size() - 1)};
}

// Places count from 1, so 0 (not fixed yet, or no pacing) shows as a dash.
void PlaceText(std::array<char, 192>& ioBuffer, int inPlace, std::string_view& outText) {
  outText = inPlace > 0 ? Format(ioBuffer, "%d", inPlace) : std::string_view("-");
}

}  // namespace

// The VoDebug widgets in Build are handed no context, so mGui is made the current one before any
// frame is drawn.
DebugOverlay::DebugOverlay() {
  mGui.SetFont(fw::Font::Default());
  fw::GuiContext::SetCurrent(&mGui);
}

// Keys taken by a shown overlay would otherwise stay taken from the game after it is gone.
DebugOverlay::~DebugOverlay() {
  if (mShown) fw::Input::ReleaseTakenKeys();
}

// A call that changes nothing returns early, so the keys are taken and released in pairs.
void DebugOverlay::SetShown(bool inShown) {
  if (inShown == mShown) return;
  mShown = inShown;
  if (mShown) {
    fw::Input::TakeKeys({fw::kKeyTab, fw::kKeyUpArrow, fw::kKeyDownArrow, fw::kKeyLeftArrow, fw::kKeyRightArrow,
                         fw::kKeyReturn, fw::kKeyKeypadEnter});
    // Timing restarts here, or the first frame would count all the time spent hidden. Zero in
    // mFrameSeconds makes OnRender take the first sample whole.
    mLastFrame = std::chrono::steady_clock::now();
    mLastPictures = mLayer.picturesDrawn();
    mFrameSeconds = 0.0;
    // Read when shown rather than every frame: the settings store does not change under a race.
    mNetworkAddress = VoNetwork::testAddress() + ":" + std::to_string(VoNetwork::testPort());
  } else {
    fw::Input::ReleaseTakenKeys();
    // While hidden, OnRender returns before BeginFrame, so nothing later would replace the last
    // panel drawn.
    mGui.ClearDrawing();
  }
  fw::Log(std::string("DebugOverlay: ") + (mShown ? "shown" : "hidden"));
}

void DebugOverlay::OnRender() {
  if (fw::Input::GetKeyDown(kToggleKey)) SetShown(!mShown);
  // Runs before the shown check, so a log switched on keeps reaching new racers with the panel
  // hidden.
  ApplySwitches();
  if (!mShown) return;
  // A picture's time, not a game frame's: a window draws between two game frames.
  const auto now = std::chrono::steady_clock::now();
  // Two pictures in 33.4 ms give 16.7 ms each. When none was drawn since the last call, the
  // divisor is raised to 1.
  const uint64_t pictures = mLayer.picturesDrawn() - mLastPictures;
  const double wall =
      std::chrono::duration<double>(now - mLastFrame).count() / static_cast<double>(std::max<uint64_t>(pictures, 1));
  mLastFrame = now;
  mLastPictures = mLayer.picturesDrawn();
  // Smoothed over about half a second of frames, so the number can be read.
  mFrameSeconds = mFrameSeconds <= 0.0 ? wall : mFrameSeconds + (wall - mFrameSeconds) * 0.1;
  mLayer.Attach();
  // Sized for the HUD's 720 lines, scaled with the screen like the HUD, so it fits on any window.
  mScale = std::max(0.5f, static_cast<float>(fw::Screen::height()) / 720.0f);
  // At 1080 lines the scale is 1.5 and size 16 becomes 24. At 360 lines or fewer the scale stays
  // 0.5, where size 13 rounds to 7 and is raised to 8.
  mGui.style.fontSize = std::max(8, static_cast<int>(std::lround(static_cast<float>(kTextSizes[mTextSize]) * mScale)));
  mGui.style.padding = std::round(6.0f * mScale);
  mGui.style.spacing = std::round(4.0f * mScale);
  mGui.style.focusWidth = std::max(1.0f, std::round(2.0f * mScale));
  mGui.BeginFrame(fw::GuiInput::FromEngine(),
                  {static_cast<float>(fw::Screen::width()), static_cast<float>(fw::Screen::height())});
  Build();
  mGui.EndFrame();
}

void DebugOverlay::Build() {
  const float width = kPanelWidth * mScale;
  // The height is counted up from the bottom: on 720 lines the panel starts at 620.
  mGui.BeginPanel({kLeft * mScale, static_cast<float>(fw::Screen::height()) - kTopGap * mScale}, width);
  const float inner = width - 2.0f * mGui.style.padding;
  VoDebug::GuiBox(inner, mGui.lineHeight() + mGui.style.padding, "Debug overlay (F3 hides it)");
  std::array<char, 192> line;
  const double ms = mFrameSeconds * 1000.0;
  mGui.Label(Format(line, "Frame %.1f ms (%.0f a second), game frame %.1f ms", ms, ms > 0.0 ? 1000.0 / ms : 0.0,
                    static_cast<double>(fw::Time::deltaTime()) * 1000.0));
  RacePanel();
  Switches();
  NetworkTest();
  mGui.EndPanel();
}

void DebugOverlay::RacePanel() {
  mRace.Read();
  std::array<char, 192> line;
  const std::string_view scene = fw::SceneManager::activeSceneName();
  if (!mRace.inRace) {
    // The scene name is a view, which need not end in a zero byte, so its length is passed along.
    mGui.Label(Format(line, "Scene %.*s: no race", static_cast<int>(scene.size()), scene.data()));
    return;
  }
  mGui.Label(Format(line, "Scene %.*s, %s, race distance %.0f", static_cast<int>(scene.size()), scene.data(),
                    mRace.gate ? "gate chase" : "lap race", static_cast<double>(mRace.raceDistance)));
  // A gate chase shows only its count; the table of places below is for lap races.
  if (mRace.gate) {
    mGui.Label(Format(line, "Gates hit: %d", mRace.gatesHit));
    return;
  }
  // Columns of fixed widths, so the rows line up.
  const float u = static_cast<float>(mGui.style.fontSize) * 0.6f;
  // Widths follow the text size: at font size 16 a unit is 9.6, so the name column is 86.4 wide
  // and a number column 48.
  const GuiLayoutOption name[] = {GuiLayoutOption::Width(9 * u)};
  const GuiLayoutOption number[] = {GuiLayoutOption::Width(5 * u)};
  const GuiLayoutOption distance[] = {GuiLayoutOption::Width(7 * u)};
  mGui.Label("Racer", name);
  mGui.SameLine();
  mGui.Label("Place", number);
  mGui.SameLine();
  mGui.Label("Final", number);
  mGui.SameLine();
  mGui.Label("Goal", number);
  mGui.SameLine();
  mGui.Label("Distance", distance);
  for (const DebugRaceState::Racer& r : mRace.racers) {
    // All three places are formatted before the first is drawn, so each needs its own buffer; in a
    // shared one they would all show the last text written.
    std::array<char, 192> a, b, c, who;
    std::string_view place, fixed, goal;
    PlaceText(a, r.place, place);
    PlaceText(b, r.officialPlace, fixed);
    PlaceText(c, r.goalPlace, goal);
    mGui.Label(r.index == 0 ? std::string_view("You") : Format(who, "Racer %d", r.index), name);
    mGui.SameLine();
    mGui.Label(place, number);
    mGui.SameLine();
    mGui.Label(fixed, number);
    mGui.SameLine();
    mGui.Label(goal, number);
    mGui.SameLine();
    mGui.Label(r.dead ? std::string_view("dead") : Format(line, "%.1f", static_cast<double>(r.distance)), distance);
  }
}

void DebugOverlay::Switches() {
  mGui.Toggle("Computer racers' state log", mIsAiLog);
  mGui.Toggle("Sound log", mIsSoundLog);
  static constexpr std::string_view kSizes[] = {"small", "normal", "large"};
  // mTextSize indexes both kSizes and kTextSizes, so the two must keep the same length and order.
  // A new size shows from the next frame, as the style is set before Build.
  mGui.Cycle("Text size", kSizes, mTextSize, false);
}

void DebugOverlay::NetworkTest() {
  std::array<char, 192> line;
  // Both buttons share one row: at scale 1 each gets (470 - 12 - 4) / 2 = 227.
  const float width = (kPanelWidth * mScale - 2.0f * mGui.style.padding - mGui.style.spacing) * 0.5f;
  const float height = mGui.lineHeight() + mGui.style.padding;
  // The button call stands first in the condition so that it is still laid out once the server was
  // asked for; later presses are then ignored.
  const bool startServer = VoDebug::GuiButton(width, height, "Start the test server") && !mServerAsked;
  mGui.SameLine();
  const bool startClient = VoDebug::GuiButton(width, height, "Start the test client") && !mClientAsked;
  // A run that went straight to a race has no test hub yet: it is made as the first scene makes it.
  if ((startServer || startClient) && !VoNetwork::sInstance) BuildNetworkTestObject();
  // Read again, since the hub may have just been built. If there is still none, nothing is marked
  // as asked and the button can be pressed again.
  VoNetwork* hub = VoNetwork::sInstance;
  if (hub && startServer) {
    mServerAsked = true;
    StartNetworkTest(*hub, true);
  }
  if (hub && startClient) {
    mClientAsked = true;
    // Added before the start, so a connection made during the start is noticed too.
    hub->HandleClientConnected.Add(hub, [this] { mClientConnected = true; });
    StartNetworkTest(*hub, false);
  }
  const VoNetworkServer* server = hub ? hub->GetComponent<VoNetworkServer>() : nullptr;
  const char* serverState = !mServerAsked                            ? "idle"
                            : server && server->mIsServerInitialized ? "serving"
                                                                     : "could not start";
  const char* clientState = !mClientAsked ? "idle" : mClientConnected ? "connected" : "connecting";
  mGui.Label(Format(line, "%s: server %s, client %s", mNetworkAddress.c_str(), serverState, clientState));
}

// The applied flags remember the last frame's switches. A switch turned off is therefore written
// once more, as false, and after that the game's own flags are left alone.
void DebugOverlay::ApplySwitches() {
  // Racers come with each race: the switch holds for every racer there is, while it is on.
  if (mIsAiLog || mAiLogApplied)
    if (fw::World* world = fw::World::Current())
      for (VehicleAI* ai : world->FindObjectsOfType<VehicleAI>()) ai->mIsDebug = mIsAiLog;
  mAiLogApplied = mIsAiLog;
  if (VoSound::sInstance && (mIsSoundLog || mSoundLogApplied)) VoSound::sInstance->mIsDebugLog = mIsSoundLog;
  mSoundLogApplied = mIsSoundLog;
}

}  // namespace frostwake
