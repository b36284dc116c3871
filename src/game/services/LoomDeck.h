#pragma once
// The bridge to the game service that hosts the game. A static facade over one platform object,
// made at first use on the scene-surviving object "LoomDeckSDK". On the desktop the service is
// simulated: its advert is a panel over everything that the player closes.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace frostwake {

class LoomDeck {
 public:
  using Action = std::function<void()>;
  using VolumeHandler = std::function<void(float)>;

  class Platform : public fw::Component {
   public:
    VolumeHandler OnSetVolume;
    // Shows an advert; complete runs once, on the main thread, when it has closed.
    virtual void ShowAd(const std::string& tag, Action complete) = 0;
    virtual float GameMusicVolume() const = 0;
    virtual void SetGameMusicVolume(float volume) = 0;
    virtual float GameSoundFxVolume() const = 0;
    virtual void SetGameSoundFxVolume(float volume) = 0;
    // Whether an advert is up and waiting for the player.
    virtual bool isAdPending() const { return false; }
    // The player closes the advert (a click on it). Nothing when none is up.
    virtual void DismissAd() {}
    virtual std::string adLabel() const { return ""; }
    // The advert's line as the panel shows it: "LoomDeck Ad: " + tag.
    virtual std::string adTitle() const { return ""; }
  };

  // The desktop simulation of the service.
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

    void Start() override;
    void OnDestroy() override;

   private:
    void ShowAdPanel();
    void HideAdPanel();
    fw::WeakRef<fw::GameObject> mAdPanel;
  };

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

  // Master volume v: the listener volume, and the mixer attenuations from the music and effects volumes.
  static void DefaultVolumeHandler(float v);

  // Forgets the platform object (tests; it is destroyed with its world).
  static void Reset();
};

}  // namespace frostwake
