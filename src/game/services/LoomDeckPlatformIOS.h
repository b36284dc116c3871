#pragma once
// The bridge on iOS. This build makes no calls into the service's iOS API: the native library shows
// its advert and talks back with two messages on the bridge's object, the advert's completion and the
// service's volume. Every other operation gives its default.
#include <memory>
#include <string>
#include <vector>

#include "game/services/LoomDeck.h"
#include "game/services/LoomDeckNative.h"

namespace frostwake {

class LoomDeck::PlatformIOS : public LoomDeck::Platform {
 public:
  // The pending advert's completion, or none.
  Action adCallback;

  // Connects to the native library, which may send its volume at once.
  void Attach(std::shared_ptr<LoomDeckNative> inNative);
  LoomDeckNative* native() const { return mNative.get(); }

  // A message from the native library, by its method's name; inText is null when it sent none.
  void ReceiveMessage(const std::string& inMethod, const char* inText);
  // Runs the pending completion once and forgets it; nothing when none is pending.
  void AdCompleted();
  // inText: the master volume as a decimal text. Text that is no number is ignored.
  void SetVolume(const char* inText);

  void ShowAd(const std::string& tag, Action complete) override;
  bool isAdPending() const override { return static_cast<bool>(adCallback); }
  // The player's tap closes the native advert; its completion comes back as a message.
  void DismissAd() override;
  std::string adLabel() const override { return "LoomDeck Ad: " + mAdTag + "\n\n(click to complete)"; }
  std::string adTitle() const override { return "LoomDeck Ad: " + mAdTag; }

  float GameMusicVolume() const override { return 1.0f; }
  void SetGameMusicVolume(float /*volume*/) override {}
  float GameSoundFxVolume() const override { return 1.0f; }
  void SetGameSoundFxVolume(float /*volume*/) override {}
  // Only the type is logged.
  void LogEvent(const std::string& type, int int1, int int2, int int3, const std::string& string1,
                const std::string& string2, const std::string& string3) override;
  void LogDebug(const std::string& /*message*/) override {}
  void LogInfo(const std::string& /*message*/) override {}
  void LogError(const std::string& /*message*/, const std::string& /*exceptionMessage*/) override {}
  // tag + "(" + the arguments joined by "," + ")", as the simulation logs it.
  void Event(const std::string& tag, const std::vector<std::string>& args) override;
  // Kept for the icon the game draws; the service is not told.
  void SetIconSize(IconSize size) override { mIconSize = size; }
  IconSize iconSize() const override { return mIconSize; }
  bool ScreenshotMode() const override { return false; }
  void RequestReview() override {}
  bool RequestReviewIfRelevant() override { return true; }
  void OpenMoreGames() override {}
  void Share(const std::string& /*caption*/, const std::string& /*text*/, const std::string& /*imagePath*/) override {}
  std::string GetExperiment(const std::string& /*id*/, const std::string& control) override { return control; }

 private:
  std::shared_ptr<LoomDeckNative> mNative;
  std::string mAdTag;
  IconSize mIconSize = IconSize::Small;
};

}  // namespace frostwake
