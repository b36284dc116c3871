#pragma once
// The desktop's own settings, kept as plain entries in the settings store: master, music and
// effects volume (0..1 in steps of 0.1), fullscreen, the frame rate (the display's refresh, or
// 30 fps to save power), the racers' difficulty (from the next race), whether analytics are kept, the ghost, the detail
// the world is drawn in and the size of the texts. Each change takes
// effect at once; Apply brings the stored ones in at start.
#include <string>

#include "game/ai/RacerAIDifficulty.h"

namespace frostwake {

class DesktopSettings {
 public:
  enum class Volume { kMaster, kMusic, kEffects };

  static constexpr const char* kMasterVolumeKey = "MasterVolume";
  static constexpr const char* kMusicVolumeKey = "MusicVolume";
  static constexpr const char* kEffectsVolumeKey = "EffectsVolume";
  static constexpr const char* kFullscreenKey = "Fullscreen";
  static constexpr const char* kFrameRateCapKey = "FrameRateCap";
  // 0 easy, 1 normal, 2 hard.
  static constexpr const char* kDifficultyKey = "Difficulty";
  // 1 (the default) writes analytics events to the data folder's file; 0 drops them.
  static constexpr const char* kAnalyticsKey = "Analytics";
  // 1 (the default) draws the world in full; 0 leaves out clouds, shadows, gloss, fine waves and the spray's
  // water surface, for slow (software) renderers.
  static constexpr const char* kDetailKey = "Detail";
  // 1 (the default) lets the player's best run of a one-off race ride beside him as a ghost; 0 keeps it away.
  static constexpr const char* kGhostKey = "Ghost";
  // 0 small, 1 normal (the default), 2 large: the size of every text of the menus and the HUD.
  static constexpr const char* kTextSizeKey = "TextSize";
  enum class TextSize { kSmall = 0, kNormal = 1, kLarge = 2 };
  // 0 paces frames by the display's refresh.
  static constexpr int kDisplayRefresh = 0;
  static constexpr int kBatterySaverFps = 30;
  static constexpr float kVolumeStep = 0.1f;

  // Once, after the settings store opens (and a world runs): the stored settings take effect.
  static void Apply();

  static float GetVolume(Volume inVolume);
  // Clamped to 0..1 and rounded to a tenth, stored and heard at once.
  static void SetVolume(Volume inVolume, float inValue);
  static void StepVolume(Volume inVolume, int inSteps);
  // "70%"
  static std::string VolumeText(float inValue);

  static bool fullScreen();
  static void SetFullScreen(bool inIsOn);
  // kDisplayRefresh or kBatterySaverFps; any other stored number reads as the display's refresh.
  static int frameRateCap();
  static void SetFrameRateCap(int inFps);
  // Normal unless Easy or Hard is stored.
  static Difficulty difficulty();
  static void SetDifficulty(Difficulty inLevel);
  // On unless 0 is stored.
  static bool analytics();
  static void SetAnalytics(bool inIsOn);
  // High unless 0 is stored; seen from the next drawn frame.
  static bool highDetail();
  static void SetHighDetail(bool inIsHigh);
  // On unless 0 is stored; seen from the next race.
  static bool ghost();
  static void SetGhost(bool inIsOn);
  // Normal unless Small or Large is stored.
  static TextSize textSize();
  // Stored and seen at once on every canvas shown; canvases made later take it when made.
  static void SetTextSize(TextSize inSize);
  // How much larger than its font size a text draws at the stored size.
  static float textScale();
  static float ScaleOf(TextSize inSize);

 private:
  static void ApplyVolumes();
  static void ApplyDisplay();
  static void ApplyTextScale();
};

}  // namespace frostwake
