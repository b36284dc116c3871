#include "game/services/LoomDeck.h"

#include <charconv>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "game/services/LoomDeckAdPanel.h"
#include "game/services/LoomDeckSettings.h"

namespace frostwake {
using namespace fw;

namespace {

WeakRef<LoomDeck::Platform> sPlatform;

// Shortest text that reads back as the same float: 0.2, 1, 0.25.
std::string FloatText(float v) {
  char buf[32];
  auto result = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, result.ptr);
}

const char* PlatformName() {
  switch (Application::platform()) {
    case RuntimePlatform::kAndroid:
      return "Android";
    case RuntimePlatform::kIos:
      return "IPhonePlayer";
    case RuntimePlatform::kDesktop:
      break;
  }
  return "Desktop";
}

}  // namespace

LoomDeck::Platform* LoomDeck::instance() {
  if (Platform* p = sPlatform.get()) return p;
  GameObject* receiver = GameObject::Create(kObjectName);
  GameObject::DontDestroyOnLoad(receiver);
  Log(std::string("LoomDeckSDK initializing for platform ") + PlatformName());
  // The device variants talk to the service's own libraries, which this build does not carry; every
  // platform gets the simulation, so an advert can always be closed and the race behind it loads.
  Platform* platform = receiver->AddComponent<PlatformEditor>();
  platform->OnSetVolume = &LoomDeck::DefaultVolumeHandler;
  sPlatform.Reset(platform);
  return platform;
}

LoomDeck::Platform* LoomDeck::current() { return sPlatform.get(); }

void LoomDeck::Reset() { sPlatform.Reset(nullptr); }

void LoomDeck::ShowAd(const std::string& tag, Action complete) { instance()->ShowAd(tag, std::move(complete)); }
bool LoomDeck::isAdPending() { return instance()->isAdPending(); }
std::string LoomDeck::adLabel() { return instance()->adLabel(); }
std::string LoomDeck::adTitle() { return instance()->adTitle(); }
void LoomDeck::DismissAd() { instance()->DismissAd(); }
float LoomDeck::GameMusicVolume() { return instance()->GameMusicVolume(); }
void LoomDeck::SetGameMusicVolume(float volume) { instance()->SetGameMusicVolume(volume); }
float LoomDeck::GameSoundFxVolume() { return instance()->GameSoundFxVolume(); }
void LoomDeck::SetGameSoundFxVolume(float volume) { instance()->SetGameSoundFxVolume(volume); }
void LoomDeck::SetVolumeCallback(VolumeHandler handler) { instance()->OnSetVolume = std::move(handler); }

void LoomDeck::DefaultVolumeHandler(float v) {
  AudioListener::SetVolume(v);
  Log("Setting master volume to " + FloatText(v));
  const LoomDeckSettings* settings = Resources::Load<LoomDeckSettings>(LoomDeckSettings::kResourcePath);
  if (!settings) {
    LogError("No LoomDeckSettings!");
    return;
  }
  if (!settings->mixer) {
    LogError("No mixer specified in LoomDeckSettings!");
    return;
  }
  // Volume 1 is 0 dB, volume 0 is -80 dB (silence).
  if (!settings->mixer->SetFloat(settings->mixerMusicAttn, (1.0f - GameMusicVolume()) * -80.0f))
    LogError("Mixer does not expose parameter [" + settings->mixerMusicAttn + "] for music attenuation");
  if (!settings->mixer->SetFloat(settings->mixerSoundFxAttn, (1.0f - GameSoundFxVolume()) * -80.0f))
    LogError("Mixer does not expose parameter [" + settings->mixerSoundFxAttn + "] for sound effects attenuation");
}

void LoomDeck::PlatformEditor::Start() { SetMasterVolume(masterVolume); }

void LoomDeck::PlatformEditor::ShowAd(const std::string& tag, Action complete) {
  if (adCallback) {
    // The pending advert keeps its tag and its completion; this one is refused.
    LogError(kRefusal);
    return;
  }
  loomDeckTag = tag;
  adCallback = std::move(complete);
  // The game's audio ducks under the advert.
  SetMasterVolume(0.2f);
  ShowAdPanel();
}

void LoomDeck::PlatformEditor::ShowAdPanel() {
  const Template* tpl = Resources::Load(LoomDeckAdPanel::kTemplate);
  if (!tpl) {
    LogWarning(std::string("LoomDeck: no advert panel ") + LoomDeckAdPanel::kTemplate);
    return;
  }
  GameObject* panel = Resources::Instantiate(tpl);
  // Up until it is closed, whatever scene opens behind it.
  GameObject::DontDestroyOnLoad(panel);
  mAdPanel.Reset(panel);
}

void LoomDeck::PlatformEditor::HideAdPanel() {
  if (GameObject* panel = mAdPanel.get()) Destroy(panel);
  mAdPanel.Reset(nullptr);
}

void LoomDeck::PlatformEditor::OnDestroy() { HideAdPanel(); }

void LoomDeck::PlatformEditor::DismissAd() {
  if (!adCallback) return;
  // Forgotten before it runs, so it runs once and may show the next advert itself.
  Action callback = std::move(adCallback);
  adCallback = nullptr;
  HideAdPanel();
  SetMasterVolume(1.0f);
  if (callback) callback();
}

std::string LoomDeck::PlatformEditor::adLabel() const {
  return "LoomDeck Ad: " + loomDeckTag + "\n\n(click to complete)";
}

void LoomDeck::PlatformEditor::SetMasterVolume(float volume) {
  masterVolume = volume;
  if (OnSetVolume) OnSetVolume(masterVolume);
}

void LoomDeck::PlatformEditor::SetGameMusicVolume(float volume) {
  musicVolume = volume;
  SetMasterVolume(masterVolume);
}

void LoomDeck::PlatformEditor::SetGameSoundFxVolume(float volume) {
  soundFxVolume = volume;
  SetMasterVolume(masterVolume);
}

}  // namespace frostwake
