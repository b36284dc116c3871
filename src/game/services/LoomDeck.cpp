/*
 * Routes the game's calls to one platform component, which the first forwarded call creates.
 * instance() picks the variant for the running platform, adds the controller tracker beside it and
 * sets the volume handler. In the simulation, each volume change passes through SetMasterVolume to
 * that handler, which sets the listener and the mixer. A phone advert there runs from ShowAd,
 * which keeps the completion and lowers the volume, to DismissAd, which restores the volume and
 * runs the completion.
 */
#include "game/services/LoomDeck.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "game/services/LoomDeckAdPanel.h"
#include "game/services/LoomDeckLoopback.h"
#include "game/services/LoomDeckNativeLoopback.h"
#include "game/services/LoomDeckPlatformAndroid.h"
#include "game/services/LoomDeckPlatformIOS.h"
#include "game/services/LoomDeckSettings.h"

namespace frostwake {

namespace {

// A volume as the mixer's attenuation: 0 dB at 1, -80 dB (silence) at 0. The phones' curve is straight in
// decibels, as their platform layer gives it. A desktop volume row is heard as loudness, as in desktop games, so
// there it is 20·log10(v) dB: half is -6 dB rather than -40, which is close to silence.
float Attenuation(float inVolume) {
  const float v = std::clamp(inVolume, 0.0f, 1.0f);
  // At volume 0.25 a phone gets 0.75 * -80 = -60 dB, a desktop about -12 dB.
  if (fw::Application::isMobilePlatform()) return (1.0f - v) * -80.0f;
  // log10 of 0 is minus infinity, so the lowest volumes go straight to -80 dB, the value the curve
  // itself reaches at 1e-4.
  return v <= 1e-4f ? -80.0f : std::max(-80.0f, 20.0f * std::log10(v));
}

}  // namespace
using namespace fw;

namespace {

// Refers to the component without owning it; whenever this reads null, the next instance() builds
// a new one.
WeakRef<LoomDeck::Platform> sPlatform;
// The libraries handed in by UseJava and UseNative, kept here until instance() needs them. Null
// means that the loopback is used.
std::shared_ptr<LoomDeckJava> sJava;
std::shared_ptr<LoomDeckNative> sNative;
// Hands Reset to the engine context as a reset hook, so that no platform or library is carried
// over from one context to the next.
const EngineContext::ResetHook kForgetTheBridge{[] { LoomDeck::Reset(); }};

// Shortest text that reads back as the same float: 0.2, 1, 0.25.
std::string FloatText(float v) {
  char buf[32];
  // to_chars writes no terminating zero, so the string is built from the range that ends at
  // result.ptr.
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

// Returns the existing platform, or builds it on a new object that outlives scene loads. The order
// matters: the component, its tracker and its volume handler are in place before sPlatform is set,
// and the iOS library is attached after that.
LoomDeck::Platform* LoomDeck::instance() {
  if (Platform* p = sPlatform.get()) return p;
  GameObject* receiver = GameObject::Create(kObjectName);
  GameObject::DontDestroyOnLoad(receiver);
  Log(std::string("LoomDeckSDK initializing for platform ") + PlatformName());
  Platform* platform = nullptr;
  PlatformIOS* ios = nullptr;
  if (Application::platform() == RuntimePlatform::kAndroid) {
    auto* android = receiver->AddComponent<PlatformAndroid>();
    // Copied rather than moved, so sJava still holds the library if the platform has to be built
    // again.
    std::shared_ptr<LoomDeckJava> java = sJava;
    if (!java) {
      auto loopback = std::make_shared<LoomDeckLoopback>();
      // The loopback comes with a Looper component on the same object, which is given the library
      // it works for.
      receiver->AddComponent<LoomDeckLoopback::Looper>()->library = loopback;
      java = loopback;
    }
    android->Attach(std::move(java));
    platform = android;
  } else if (Application::platform() == RuntimePlatform::kIos) {
    ios = receiver->AddComponent<PlatformIOS>();
    platform = ios;
  } else {
    platform = receiver->AddComponent<PlatformEditor>();
  }
  platform->joypadManager = receiver->AddComponent<LDJoypadManager>();
  platform->OnSetVolume = &LoomDeck::DefaultVolumeHandler;
  // Has to come before the iOS Attach. The volume sent there reaches DefaultVolumeHandler, which
  // asks for the music volume through instance(); with sPlatform still null, that call would start
  // building a second platform.
  sPlatform.Reset(platform);
  // Last: the native library sends its volume as it connects, to the handler just set.
  if (ios) ios->Attach(sNative ? sNative : std::make_shared<LoomDeckNativeLoopback>());
  return platform;
}

// Unlike instance(), this has no side effect, so it suits code that must not bring the service up
// just by asking.
LoomDeck::Platform* LoomDeck::current() { return sPlatform.get(); }

// Read only while instance() is building the platform, so it has to be called before the first
// forwarded call; a platform already made keeps the library it has.
void LoomDeck::UseJava(std::shared_ptr<LoomDeckJava> inJava) { sJava = std::move(inJava); }

void LoomDeck::UseNative(std::shared_ptr<LoomDeckNative> inNative) { sNative = std::move(inNative); }

// Drops the references only. The scene object is not destroyed here, and the next forwarded call
// builds a new one.
void LoomDeck::Reset() {
  sPlatform.Reset(nullptr);
  sJava.reset();
  sNative.reset();
}

void LoomDeck::ShowAd(const std::string& tag, Action complete) { instance()->ShowAd(tag, std::move(complete)); }
// Even a plain query like this one creates the platform when there is none yet.
bool LoomDeck::isAdPending() { return instance()->isAdPending(); }
std::string LoomDeck::adLabel() { return instance()->adLabel(); }
std::string LoomDeck::adTitle() { return instance()->adTitle(); }
void LoomDeck::DismissAd() { instance()->DismissAd(); }
float LoomDeck::GameMusicVolume() { return instance()->GameMusicVolume(); }
void LoomDeck::SetGameMusicVolume(float volume) { instance()->SetGameMusicVolume(volume); }
float LoomDeck::GameSoundFxVolume() { return instance()->GameSoundFxVolume(); }
void LoomDeck::SetGameSoundFxVolume(float volume) { instance()->SetGameSoundFxVolume(volume); }
// The new handler is not called here; in the simulation it first hears of the volume at the next
// change. It takes over the mixer's levels as well, since DefaultVolumeHandler no longer runs.
void LoomDeck::SetVolumeCallback(VolumeHandler handler) { instance()->OnSetVolume = std::move(handler); }

void LoomDeck::LogEvent(const std::string& type, int int1, int int2, int int3, const std::string& string1,
                        const std::string& string2, const std::string& string3) {
  instance()->LogEvent(type, int1, int2, int3, string1, string2, string3);
}
void LoomDeck::LogDebug(const std::string& message) { instance()->LogDebug(message); }
void LoomDeck::LogInfo(const std::string& message) { instance()->LogInfo(message); }
void LoomDeck::LogError(const std::string& message, const std::string& exceptionMessage) {
  instance()->LogError(message, exceptionMessage);
}
void LoomDeck::Event(const std::string& tag, const std::vector<std::string>& args) { instance()->Event(tag, args); }
void LoomDeck::SetIconSize(IconSize size) { instance()->SetIconSize(size); }
LoomDeck::IconSize LoomDeck::iconSize() { return instance()->iconSize(); }
bool LoomDeck::ScreenshotMode() { return instance()->ScreenshotMode(); }
void LoomDeck::RequestReview() { instance()->RequestReview(); }
bool LoomDeck::RequestReviewIfRelevant() { return instance()->RequestReviewIfRelevant(); }
void LoomDeck::OpenMoreGames() { instance()->OpenMoreGames(); }
void LoomDeck::Share(const std::string& caption, const std::string& text, const std::string& imagePath) {
  instance()->Share(caption, text, imagePath);
}
std::string LoomDeck::GetExperiment(const std::string& id, const std::string& control) {
  return instance()->GetExperiment(id, control);
}

const LDJoypadState& LoomDeck::joypad() { return instance()->joypadManager->joypad(); }
const std::vector<LDJoypadState>& LoomDeck::joypads() { return instance()->joypadManager->allJoypads(); }
// Handlers are keyed by name: registering a name again replaces its earlier handler.
void LoomDeck::RegisterJoypadCallback(LDJoypadCallback handler, const std::string& name) {
  instance()->joypadManager->RegisterJoypadCallback(std::move(handler), name);
}
void LoomDeck::UnregisterJoypadCallback(const std::string& name) {
  instance()->joypadManager->UnregisterJoypadCallback(name);
}

void LoomDeck::DefaultVolumeHandler(float v) {
  // Set before the settings are looked up, so the master volume works even when the settings or
  // the mixer are missing.
  AudioListener::SetVolume(v);
  Log("Setting master volume to " + FloatText(v));
  const LoomDeckSettings* settings = Resources::Load<LoomDeckSettings>(LoomDeckSettings::kResourcePath);
  if (!settings) {
    fw::LogError("No LoomDeckSettings!");
    return;
  }
  if (!settings->mixer) {
    fw::LogError("No mixer specified in LoomDeckSettings!");
    return;
  }
  // The master volume is not part of this figure, as the listener already applies it. On the
  // desktop, music at 0.5 gives about -6 dB whatever v is.
  if (!settings->mixer->SetFloat(settings->mixerMusicAttn, Attenuation(GameMusicVolume())))
    fw::LogError("Mixer does not expose parameter [" + settings->mixerMusicAttn + "] for music attenuation");
  if (!settings->mixer->SetFloat(settings->mixerSoundFxAttn, Attenuation(GameSoundFxVolume())))
    fw::LogError("Mixer does not expose parameter [" + settings->mixerSoundFxAttn + "] for sound effects attenuation");
}

// Sends the starting volume through the handler, so the listener and the mixer match the fields
// before anything changes them.
void LoomDeck::PlatformEditor::Start() { SetMasterVolume(masterVolume); }

void LoomDeck::PlatformEditor::ShowAd(const std::string& tag, Action complete) {
  // The stored completion doubles as the mark of a pending advert, which isAdPending and DismissAd
  // also test.
  if (adCallback) {
    // The pending advert keeps its tag and its completion; this one is refused.
    fw::LogError(kRefusal);
    return;
  }
  // Set before the panel goes up, because adLabel and adTitle build their text from it.
  loomDeckTag = tag;
  if (!Application::isMobilePlatform()) {
    // A desktop game shows no advert: it ends the moment it starts, with the volume it would leave.
    SetMasterVolume(1.0f);
    // Nothing is stored on this path, so the completion may itself call ShowAd without being
    // refused.
    if (complete) complete();
    return;
  }
  adCallback = std::move(complete);
  // The game's audio ducks under the advert.
  SetMasterVolume(0.2f);
  ShowAdPanel();
}

// Shown with the defaults: the label comes from adLabel, and the press goes to
// LoomDeck::DismissAd.
void LoomDeck::PlatformEditor::ShowAdPanel() { mAdPanel.Reset(LoomDeckAdPanel::Show()); }

void LoomDeck::PlatformEditor::HideAdPanel() {
  // The reference may be null, either because no panel went up or because it is already gone, so
  // hiding twice does no harm.
  if (GameObject* panel = mAdPanel.get()) Destroy(panel);
  mAdPanel.Reset(nullptr);
}

// The panel survives scene loads on its own, so it has to be taken down with the platform.
void LoomDeck::PlatformEditor::OnDestroy() { HideAdPanel(); }

void LoomDeck::PlatformEditor::DismissAd() {
  if (!adCallback) return;
  // Forgotten before it runs, so it runs once and may show the next advert itself.
  Action callback = std::move(adCallback);
  // A moved-from std::function has no guaranteed value, so it is emptied explicitly.
  adCallback = nullptr;
  HideAdPanel();
  // The panel and the volume are settled before the completion runs. If it shows another advert,
  // that one's panel and its 0.2 volume stay in place.
  SetMasterVolume(1.0f);
  if (callback) callback();
}

std::string LoomDeck::PlatformEditor::adLabel() const {
  return "LoomDeck Ad: " + loomDeckTag + "\n\n(click to complete)";
}

namespace {

// Puts commas between the parts without escaping, so a comma inside a part looks like a separator.
// An empty list gives an empty text.
std::string Joined(const std::vector<std::string>& inParts) {
  std::string text;
  for (size_t i = 0; i < inParts.size(); ++i) text += (i ? "," : "") + inParts[i];
  return text;
}

}  // namespace

void LoomDeck::PlatformEditor::LogEvent(const std::string& type, int int1, int int2, int int3,
                                        const std::string& string1, const std::string& string2,
                                        const std::string& string3) {
  // Empty strings keep their commas, so each value stays in its position: type "T" with 1, 2, 3,
  // "a", "", "" logs T,1,2,3,a,, between the brackets.
  Log("LoomDeck: LogEvent(" +
      Joined({type, std::to_string(int1), std::to_string(int2), std::to_string(int3), string1, string2, string3}) +
      ")");
}

void LoomDeck::PlatformEditor::LogDebug(const std::string& message) { Log(message); }
void LoomDeck::PlatformEditor::LogInfo(const std::string& message) { Log(message); }

void LoomDeck::PlatformEditor::LogError(const std::string& message, const std::string& exceptionMessage) {
  // The fw:: is needed, since the plain name would find this member instead. "Failed" with
  // "timeout" logs "Failed(timeout)".
  fw::LogError(exceptionMessage.empty() ? message : message + "(" + exceptionMessage + ")");
}

// Tag "Start" with "1" and "2" gives "Start(1,2)"; without arguments it gives "Start()".
std::string LoomDeck::EventLine(const std::string& tag, const std::vector<std::string>& args) {
  return tag + "(" + Joined(args) + ")";
}

void LoomDeck::PlatformEditor::Event(const std::string& tag, const std::vector<std::string>& args) {
  Log(EventLine(tag, args));
}

void LoomDeck::PlatformEditor::SetIconSize(IconSize size) {
  mIconSize = size;
  Log("LoomDeck: SetIconSize(" + std::to_string(static_cast<int>(size)) + ") (when on iOS)");
}

bool LoomDeck::PlatformEditor::ScreenshotMode() const {
  // Only the exact text "true" counts, and the store is read at each call, so a change takes
  // effect without a restart.
  return Prefs::GetString("ld.editor.screenshotmode", "false") == "true";
}

void LoomDeck::PlatformEditor::RequestReview() { Log("LoomDeck: RequestReview() (when on mobile platform)"); }

bool LoomDeck::PlatformEditor::RequestReviewIfRelevant() {
  Log("LoomDeck: RequestReviewIfRelevant() (when on mobile platform)");
  return true;
}

void LoomDeck::PlatformEditor::OpenMoreGames() { Log("LoomDeck: OpenMoreGames() (when on mobile platform)"); }

void LoomDeck::PlatformEditor::Share(const std::string& caption, const std::string& text,
                                     const std::string& imagePath) {
  Log("LoomDeck: Share(\"" + caption + "\",\"" + text + "\",\"" + imagePath + "\") (when on mobile platform)");
}

// The one place where the simulation calls the handler. The field is stored first, and the value
// is passed on without clamping.
void LoomDeck::PlatformEditor::SetMasterVolume(float volume) {
  masterVolume = volume;
  if (OnSetVolume) OnSetVolume(masterVolume);
}

void LoomDeck::PlatformEditor::SetGameMusicVolume(float volume) {
  // Stored before the master volume is sent again unchanged: the default handler reads this field
  // back to work out the music attenuation.
  musicVolume = volume;
  SetMasterVolume(masterVolume);
}

void LoomDeck::PlatformEditor::SetGameSoundFxVolume(float volume) {
  // Works as for the music: the repeated master volume makes the default handler recompute both
  // attenuations.
  soundFxVolume = volume;
  SetMasterVolume(masterVolume);
}

}  // namespace frostwake
