/*
 * Reads and writes the player's settings through Prefs and passes them on to the systems that use
 * them. Most setters store the value and then call an Apply step or set the target directly, so
 * store and running game stay in agreement. Getters read the store each time and map unexpected
 * numbers to a valid choice, so callers need no checks of their own. Apply runs the same steps for
 * all stored values at start; the ghost has no step there, as it is only read when asked for.
 */
#include "game/frontend/DesktopSettings.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Application.h"
#include "engine/ui/Canvas.h"
#include "game/core/KeyBindings.h"
#include "game/services/LoomDeck.h"

namespace frostwake {
using namespace fw;

namespace {

// The master key is also the answer for a value outside the enum, so the result is never null.
const char* KeyOf(DesktopSettings::Volume inVolume) {
  switch (inVolume) {
    case DesktopSettings::Volume::kMusic:
      return DesktopSettings::kMusicVolumeKey;
    case DesktopSettings::Volume::kEffects:
      return DesktopSettings::kEffectsVolumeKey;
    case DesktopSettings::Volume::kMaster:
      break;
  }
  return DesktopSettings::kMasterVolumeKey;
}

// 0.74 becomes 7.4, then 7, then 0.7. NaN is caught first because clamping and rounding would not
// turn it into a usable volume; it counts as full.
float Tenths(float inValue) {
  if (std::isnan(inValue)) return 1.0f;
  return std::round(Mathf::Clamp01(inValue) * 10.0f) / 10.0f;
}

// The service's master volume (which ducks under its adverts) times the player's own.
void PlayerVolumeHandler(float inServiceVolume) {
  // With the service at 0.5 and the player's master at 0.8, the handler passes on 0.4. The master
  // is read at each call, so a new setting counts the next time the service reports its volume.
  LoomDeck::DefaultVolumeHandler(inServiceVolume * DesktopSettings::GetVolume(DesktopSettings::Volume::kMaster));
}

}  // namespace

float DesktopSettings::GetVolume(Volume inVolume) {
  // A stored volume outside 0..1 was never written by the game: it reads as the default, full volume.
  float stored = Prefs::GetFloat(KeyOf(inVolume), 1.0f);
  // A stored -0.5 reads as 1, whereas SetVolume would clamp the same number to 0.
  return std::isfinite(stored) && stored >= 0.0f && stored <= 1.0f ? Tenths(stored) : 1.0f;
}

// Stored first, because ApplyVolumes reads the volumes back from the store.
void DesktopSettings::SetVolume(Volume inVolume, float inValue) {
  Prefs::SetFloat(KeyOf(inVolume), Tenths(inValue));
  ApplyVolumes();
}

void DesktopSettings::StepVolume(Volume inVolume, int inSteps) {
  SetVolume(inVolume, GetVolume(inVolume) + static_cast<float>(inSteps) * kVolumeStep);
}

std::string DesktopSettings::VolumeText(float inValue) {
  // Rounded rather than cut off, so a product just under 70 still reads as 70%.
  return std::to_string(static_cast<int>(std::lround(Tenths(inValue) * 100.0f))) + "%";
}

// Only a stored 1 means full screen, so the game starts windowed by default; the other switches
// here are on unless 0 is stored.
bool DesktopSettings::fullScreen() { return Prefs::GetInt(kFullscreenKey, 0) == 1; }

void DesktopSettings::SetFullScreen(bool inIsOn) {
  Prefs::SetInt(kFullscreenKey, inIsOn ? 1 : 0);
  ApplyDisplay();
}

int DesktopSettings::frameRateCap() {
  return Prefs::GetInt(kFrameRateCapKey, kDisplayRefresh) == kBatterySaverFps ? kBatterySaverFps : kDisplayRefresh;
}

void DesktopSettings::SetFrameRateCap(int inFps) {
  Prefs::SetInt(kFrameRateCapKey, inFps == kBatterySaverFps ? kBatterySaverFps : kDisplayRefresh);
  ApplyDisplay();
}

Difficulty DesktopSettings::difficulty() {
  const int stored = Prefs::GetInt(kDifficultyKey, static_cast<int>(Difficulty::kNormal));
  if (stored == static_cast<int>(Difficulty::kEasy)) return Difficulty::kEasy;
  if (stored == static_cast<int>(Difficulty::kHard)) return Difficulty::kHard;
  return Difficulty::kNormal;
}

// Stores what RacerAIDifficulty holds after the call rather than the argument, so the entry
// matches the level in use.
void DesktopSettings::SetDifficulty(Difficulty inLevel) {
  RacerAIDifficulty::SetCurrent(inLevel);
  Prefs::SetInt(kDifficultyKey, static_cast<int>(RacerAIDifficulty::current()));
}

bool DesktopSettings::analytics() { return Prefs::GetInt(kAnalyticsKey, 1) != 0; }

void DesktopSettings::SetAnalytics(bool inIsOn) {
  Prefs::SetInt(kAnalyticsKey, inIsOn ? 1 : 0);
  Analytics::SetEnabled(inIsOn);
}

bool DesktopSettings::ghost() { return Prefs::GetInt(kGhostKey, 1) != 0; }

void DesktopSettings::SetGhost(bool inIsOn) { Prefs::SetInt(kGhostKey, inIsOn ? 1 : 0); }

bool DesktopSettings::highDetail() { return Prefs::GetInt(kDetailKey, 1) != 0; }

// The entry says high and the renderer's flag says low, hence the negation here and in Apply.
void DesktopSettings::SetHighDetail(bool inIsHigh) {
  Prefs::SetInt(kDetailKey, inIsHigh ? 1 : 0);
  RenderSettings::lowDetail = !inIsHigh;
}

DesktopSettings::TextSize DesktopSettings::textSize() {
  const int stored = Prefs::GetInt(kTextSizeKey, static_cast<int>(TextSize::kNormal));
  if (stored == static_cast<int>(TextSize::kSmall)) return TextSize::kSmall;
  if (stored == static_cast<int>(TextSize::kLarge)) return TextSize::kLarge;
  return TextSize::kNormal;
}

// The factor multiplies a text's font size: a 20-point text draws at 17 when small and at 24 when
// large.
float DesktopSettings::ScaleOf(TextSize inSize) {
  switch (inSize) {
    case TextSize::kSmall:
      return 0.85f;
    case TextSize::kLarge:
      return 1.2f;
    case TextSize::kNormal:
      break;
  }
  return 1.0f;
}

float DesktopSettings::textScale() { return ScaleOf(textSize()); }

void DesktopSettings::SetTextSize(TextSize inSize) {
  Prefs::SetInt(kTextSizeKey, static_cast<int>(inSize));
  ApplyTextScale();
}

// Reaches only the canvases enabled at this moment.
void DesktopSettings::ApplyTextScale() {
  const float scale = textScale();
  for (Canvas* canvas : Canvas::enabledCanvases()) canvas->textScale = scale;
}

// Needs the settings store open, since nearly every step reads from it.
void DesktopSettings::Apply() {
  KeyBindings::Apply();
  Analytics::SetEnabled(analytics());
  RenderSettings::lowDetail = !highDetail();
  ApplyVolumes();
  ApplyDisplay();
  RacerAIDifficulty::SetCurrent(difficulty());
  ApplyTextScale();
}

void DesktopSettings::ApplyVolumes() {
  // The handler must be in place before the two volumes are set, or the re-applied master would
  // miss the player's share. This is also how a change of the master volume alone becomes audible.
  LoomDeck::SetVolumeCallback(&PlayerVolumeHandler);
  LoomDeck::Platform* service = LoomDeck::instance();
  // Setting the service's volumes re-applies its master volume, through the handler above.
  service->SetGameMusicVolume(GetVolume(Volume::kMusic));
  service->SetGameSoundFxVolume(GetVolume(Volume::kEffects));
}

// On a phone or in a headless run the choices are still stored by the setters, but not applied.
void DesktopSettings::ApplyDisplay() {
  // The phones keep their own frame rate and are always full screen; a headless run has fixed frames.
  if (Application::isMobilePlatform() || Application::isHeadless()) return;
  Screen::SetFullScreen(fullScreen());
  Application::SetTargetFrameRate(frameRateCap());
}

}  // namespace frostwake
