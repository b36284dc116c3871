#pragma once
// The bridge on Android: every operation is a static call into the service's Java library (the call
// table below), and what the library reports back on its own thread (an advert closed, the volume
// changed) lands on the call list, which this platform runs once a frame on the main thread.
#include <memory>
#include <string>
#include <vector>

#include "game/services/LoomDeck.h"
#include "game/services/LoomDeckCallList.h"
#include "game/services/LoomDeckJava.h"

namespace frostwake {

class SetVolumeCallback;

class LoomDeck::PlatformAndroid : public LoomDeck::Platform {
 public:
  // The Java method behind each operation.
  struct Call {
    const char* operation;
    const char* method;
  };
  static constexpr Call kCallTable[] = {
      {"at creation", "setVolumeCallback"},
      {"LogEvent", "logEvent"},
      {"LogDebug", "logDebug"},
      {"LogInfo", "logInfo"},
      {"LogError", "logError"},
      {"ShowAd", "showAd"},
      {"SetIconSize", "setIconSize"},
      {"ScreenshotMode", "isScreenshotMode"},
      {"GameMusicVolume", "getMusicVolume"},
      {"SetGameMusicVolume", "setMusicVolume"},
      {"GameSoundFxVolume", "getSoundFxVolume"},
      {"SetGameSoundFxVolume", "setSoundFxVolume"},
      {"RequestReview", "requestReview"},
      {"RequestReviewIfRelevant", "requestReviewIfRelevant"},
      {"OpenMoreGames", "openMoreGames"},
      {"Share", "share"},
      {"GetExperiment", "getExperiment"},
  };
  // The Java method of an operation named as in the table; empty for one the library has none for.
  static std::string MethodOf(const std::string& inOperation);

  std::shared_ptr<LoomDeckCallList> callList = std::make_shared<LoomDeckCallList>();

  // Connects to the library and hands it the volume callback.
  void Attach(std::shared_ptr<LoomDeckJava> inJava);
  LoomDeckJava* java() const { return mJava.get(); }

  // Runs the calls the library's callbacks have queued.
  void Update() override;

  void ShowAd(const std::string& tag, Action complete) override;
  // From the call until the completion has run on the main thread.
  bool isAdPending() const override { return mIsAdPending; }
  // The library closes its advert as a tap on it would; the completion follows through the call list.
  void DismissAd() override;
  std::string adLabel() const override { return "LoomDeck Ad: " + mAdTag + "\n\n(click to complete)"; }
  std::string adTitle() const override { return "LoomDeck Ad: " + mAdTag; }
  float GameMusicVolume() const override;
  void SetGameMusicVolume(float volume) override;
  float GameSoundFxVolume() const override;
  void SetGameSoundFxVolume(float volume) override;
  void LogEvent(const std::string& type, int int1, int int2, int int3, const std::string& string1,
                const std::string& string2, const std::string& string3) override;
  void LogDebug(const std::string& message) override;
  void LogInfo(const std::string& message) override;
  void LogError(const std::string& message, const std::string& exceptionMessage) override;
  // The library takes no such events.
  void Event(const std::string& /*tag*/, const std::vector<std::string>& /*args*/) override {}
  void SetIconSize(IconSize size) override;
  IconSize iconSize() const override { return mIconSize; }
  bool ScreenshotMode() const override;
  void RequestReview() override;
  bool RequestReviewIfRelevant() override;
  void OpenMoreGames() override;
  void Share(const std::string& caption, const std::string& text, const std::string& imagePath) override;
  std::string GetExperiment(const std::string& id, const std::string& control) override;

 private:
  // One static call, false (and logged) when it failed; outValue gets what it returned.
  bool CallJava(const std::string& inMethod, const std::vector<JavaValue>& inArgs, JavaValue* outValue = nullptr) const;
  float FloatOf(const std::string& inMethod, float inDefault) const;
  bool BoolOf(const std::string& inMethod, bool inDefault) const;

  std::shared_ptr<LoomDeckJava> mJava;
  std::shared_ptr<frostwake::SetVolumeCallback> mVolumeCallback;
  std::string mAdTag;
  bool mIsAdPending = false;
  IconSize mIconSize = IconSize::Small;
};

}  // namespace frostwake
