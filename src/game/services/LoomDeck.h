#pragma once
// The bridge to the game service that hosts the game. A static facade over one platform object,
// made at first use on the scene-surviving object "LoomDeckSDK": on Android the variant that calls the
// service's Java library (PlatformAndroid, in its own header), elsewhere the simulation, whose advert
// on a phone is one button over the screen and on the desktop is none.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/services/LDJoypadManager.h"

namespace frostwake {

class LoomDeckJava;

class LoomDeck {
 public:
  using Action = std::function<void()>;
  using VolumeHandler = std::function<void(float)>;

  enum class IconSize { Small = 1, Large = 2 };

  class Platform : public fw::Component {
   public:
    VolumeHandler OnSetVolume;
    LDJoypadManager* joypadManager = nullptr;
    // Shows an advert; complete runs once, on the main thread, when it has closed.
    virtual void ShowAd(const std::string& tag, Action complete) = 0;
    virtual float GameMusicVolume() const = 0;
    virtual void SetGameMusicVolume(float volume) = 0;
    virtual float GameSoundFxVolume() const = 0;
    virtual void SetGameSoundFxVolume(float volume) = 0;
    virtual void LogEvent(const std::string& type, int int1, int int2, int int3, const std::string& string1,
                          const std::string& string2, const std::string& string3) = 0;
    virtual void LogDebug(const std::string& message) = 0;
    virtual void LogInfo(const std::string& message) = 0;
    // The exception's part is its message; there are no exceptions in the game's own code.
    virtual void LogError(const std::string& message, const std::string& exceptionMessage) = 0;
    virtual void Event(const std::string& tag, const std::vector<std::string>& args) = 0;
    virtual void SetIconSize(IconSize size) = 0;
    virtual IconSize iconSize() const = 0;
    virtual bool ScreenshotMode() const = 0;
    virtual void RequestReview() = 0;
    virtual bool RequestReviewIfRelevant() = 0;
    virtual void OpenMoreGames() = 0;
    virtual void Share(const std::string& caption, const std::string& text, const std::string& imagePath) = 0;
    virtual std::string GetExperiment(const std::string& id, const std::string& control) = 0;
    // Whether an advert is up and waiting for the player.
    virtual bool isAdPending() const { return false; }
    // The player closes the advert (a click on it). Nothing when none is up.
    virtual void DismissAd() {}
    virtual std::string adLabel() const { return ""; }
    // The advert's line as the panel shows it: "LoomDeck Ad: " + tag.
    virtual std::string adTitle() const { return ""; }
  };

  // The simulation of the service. On the desktop ShowAd completes at once, as a closed advert would.
  class PlatformEditor : public Platform {
   public:
    std::string loomDeckTag;
    Action adCallback;
    float masterVolume = 1.0f;
    float musicVolume = 1.0f;
    float soundFxVolume = 1.0f;

    void ShowAd(const std::string& tag, Action complete) override;
    bool isAdPending() const override { return static_cast<bool>(adCallback); }
    void DismissAd() override;
    // "LoomDeck Ad: " + tag + "\n\n(click to complete)": the text of the advert's button.
    std::string adLabel() const override;
    std::string adTitle() const override { return "LoomDeck Ad: " + loomDeckTag; }
    // The advert's panel while it is up (template LoomDeckAdPanel::kTemplate); null otherwise.
    fw::GameObject* adPanel() const { return mAdPanel.get(); }
    void SetMasterVolume(float volume);
    float GameMusicVolume() const override { return musicVolume; }
    void SetGameMusicVolume(float volume) override;
    float GameSoundFxVolume() const override { return soundFxVolume; }
    void SetGameSoundFxVolume(float volume) override;
    void LogEvent(const std::string& type, int int1, int int2, int int3, const std::string& string1,
                  const std::string& string2, const std::string& string3) override;
    void LogDebug(const std::string& message) override;
    void LogInfo(const std::string& message) override;
    void LogError(const std::string& message, const std::string& exceptionMessage) override;
    void Event(const std::string& tag, const std::vector<std::string>& args) override;
    void SetIconSize(IconSize size) override;
    IconSize iconSize() const override { return mIconSize; }
    // True when the store's "ld.editor.screenshotmode" is "true".
    bool ScreenshotMode() const override;
    void RequestReview() override;
    bool RequestReviewIfRelevant() override;
    void OpenMoreGames() override;
    void Share(const std::string& caption, const std::string& text, const std::string& imagePath) override;
    // The simulation runs every experiment's control.
    std::string GetExperiment(const std::string& /*id*/, const std::string& control) override { return control; }

    void Start() override;
    void OnDestroy() override;

   private:
    void ShowAdPanel();
    void HideAdPanel();
    fw::WeakRef<fw::GameObject> mAdPanel;
    IconSize mIconSize = IconSize::Small;
  };

  class PlatformAndroid;

  static constexpr const char* kObjectName = "LoomDeckSDK";
  static constexpr const char* kRefusal = "You can only show one ad at a time";

  // The platform object, made on first use.
  static Platform* instance();
  // The platform object if it has been made, else null.
  static Platform* current();

  static void ShowAd(const std::string& tag, Action complete);
  static bool isAdPending();
  static std::string adLabel();
  static std::string adTitle();
  // The player closes the advert: its panel's Close button and Return, and the autopilot, come here.
  static void DismissAd();

  static float GameMusicVolume();
  static void SetGameMusicVolume(float volume);
  static float GameSoundFxVolume();
  static void SetGameSoundFxVolume(float volume);
  // Replaces the platform's volume handler.
  static void SetVolumeCallback(VolumeHandler handler);

  static void LogEvent(const std::string& type, int int1, int int2, int int3, const std::string& string1,
                       const std::string& string2, const std::string& string3);
  static void LogDebug(const std::string& message);
  static void LogInfo(const std::string& message);
  static void LogError(const std::string& message, const std::string& exceptionMessage = "");
  static void Event(const std::string& tag, const std::vector<std::string>& args);
  static void SetIconSize(IconSize size);
  static IconSize iconSize();
  static bool ScreenshotMode();
  static void RequestReview();
  static bool RequestReviewIfRelevant();
  static void OpenMoreGames();
  static void Share(const std::string& caption, const std::string& text, const std::string& imagePath);
  static std::string GetExperiment(const std::string& id, const std::string& control);

  // The controllers, as the service's tracker sees them.
  static const LDJoypadState& joypad();
  static const std::vector<LDJoypadState>& joypads();
  static void RegisterJoypadCallback(LDJoypadCallback handler, const std::string& name);
  static void UnregisterJoypadCallback(const std::string& name);

  // Master volume v: the listener volume, and the mixer attenuations from the music and effects volumes.
  static void DefaultVolumeHandler(float v);

  // The Java library the Android variant is made with: a phone's, or one a test plays. Without one it
  // gets the library as a phone runs it, inside this process (LoomDeckLoopback).
  static void UseJava(std::shared_ptr<LoomDeckJava> inJava);

  // Forgets the platform object and the library given (tests; the object goes with its world).
  static void Reset();
};

}  // namespace frostwake
