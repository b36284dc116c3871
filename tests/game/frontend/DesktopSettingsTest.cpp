/*
 * Checks the desktop settings on their whole way: a setter or a panel button writes a value to
 * fw::Prefs and passes it to the engine or the game at once, and Apply() repeats the second half
 * from the stored values, as at a start. The tests imitate a later start by putting the live state
 * out of step with the store and then calling Apply(). They also feed the store values it should
 * not hold and expect the default back. The settings live in static state, so the fixture has to
 * put it back after each test.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioListener.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/frontend/DesktopSettings.h"
#include "game/frontend/HubDesktopOptions.h"
#include "game/frontend/HubFixture.h"
#include "game/services/LoomDeck.h"

namespace frostwake {
namespace {

using Volume = DesktopSettings::Volume;

class DesktopSettingsTest : public hubtest::HubFixture {
 protected:
  // The base comes first because it resets the engine state. Headless is then switched off, since
  // Apply() leaves the frame rate and full screen alone in a headless run.
  void SetUp() override {
    HubFixture::SetUp();
    LoomDeck::Reset();
    fw::Application::SetHeadless(false);
  }
  void TearDown() override {
    // The base TearDown doesn't restore these, so a hard difficulty or a lowered master volume
    // would leak into the next test. The base goes last, as it clears the world and the store.
    RacerAIDifficulty::SetCurrent(Difficulty::kNormal);
    fw::Application::SetHeadless(true);
    fw::Application::SetTargetFrameRate(30);
    fw::Screen::SetFullScreen(false);
    fw::AudioListener::SetVolume(1.0f);
    LoomDeck::Reset();
    HubFixture::TearDown();
  }
};

TEST_F(DesktopSettingsTest, VolumesStepByTenthsWithinTheirRange) {
  EXPECT_EQ(DesktopSettings::GetVolume(Volume::kMusic), 1.0f);
  DesktopSettings::StepVolume(Volume::kMusic, 1);
  EXPECT_EQ(DesktopSettings::GetVolume(Volume::kMusic), 1.0f);
  for (int i = 0; i < 3; ++i) DesktopSettings::StepVolume(Volume::kMusic, -1);
  // The comparison is exact, so each step has to land on the float nearest its tenth. Taking 0.1f
  // away three times in plain float arithmetic gives 0.69999993, which is not 0.7f.
  EXPECT_EQ(DesktopSettings::GetVolume(Volume::kMusic), 0.7f);
  EXPECT_EQ(fw::Prefs::GetFloat("MusicVolume", -1.0f), 0.7f);
  // Ten steps reach 0 from full volume; the other two must stay there and not go negative.
  for (int i = 0; i < 12; ++i) DesktopSettings::StepVolume(Volume::kEffects, -1);
  EXPECT_EQ(DesktopSettings::GetVolume(Volume::kEffects), 0.0f);
  // An edited store's volume outside 0..1, or not a number, reads as the default, full volume.
  for (float edited : {7.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
    // Values out of range are replaced, not clamped: -5 reads as 1, not as 0. NaN is the hard
    // case, because it compares false with everything, so a test for "below 0 or above 1" would
    // let it through.
    fw::Prefs::SetFloat("MasterVolume", edited);
    EXPECT_EQ(DesktopSettings::GetVolume(Volume::kMaster), 1.0f) << edited;
  }
  const struct {
    float value;
    const char* text;
  } texts[] = {{1.0f, "100%"}, {0.7f, "70%"}, {0.0f, "0%"}, {0.3f, "30%"}};
  // 0.7f lies slightly below 0.7, so cutting off the product instead of rounding it could show
  // 69%.
  for (const auto& t : texts) EXPECT_EQ(DesktopSettings::VolumeText(t.value), t.text);
}

TEST_F(DesktopSettingsTest, VolumesAreHeardAtOnceAndTheAdvertDucksUnderThePlayersMaster) {
  DesktopSettings::SetVolume(Volume::kMaster, 0.5f);
  DesktopSettings::SetVolume(Volume::kMusic, 0.4f);
  DesktopSettings::SetVolume(Volume::kEffects, 0.6f);
  EXPECT_FLOAT_EQ(LoomDeck::GameMusicVolume(), 0.4f);
  EXPECT_FLOAT_EQ(LoomDeck::GameSoundFxVolume(), 0.6f);
  EXPECT_FLOAT_EQ(fw::AudioListener::volume(), 0.5f);
  // The desktop shows no advert: nothing ducks.
  LoomDeck::ShowAd("tag", [] {});
  EXPECT_FLOAT_EQ(fw::AudioListener::volume(), 0.5f);
  // The same store on a phone, whose advert ducks the audio under the player's master.
  fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);
  LoomDeck::ShowAd("tag", [] {});
  // A fifth of the player's 0.5. The advert must never make the game louder than the player's own
  // setting.
  EXPECT_FLOAT_EQ(fw::AudioListener::volume(), 0.1f);
  // Dismissed while the platform is still the phone, where the advert was shown. The volume has to
  // return to the player's 0.5, not to full.
  LoomDeck::DismissAd();
  fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
  EXPECT_FLOAT_EQ(fw::AudioListener::volume(), 0.5f);
}

TEST_F(DesktopSettingsTest, DisplaySettingsPersistAndApplyAtStart) {
  DesktopSettings::SetFullScreen(true);
  DesktopSettings::SetFrameRateCap(DesktopSettings::kBatterySaverFps);
  EXPECT_TRUE(fw::Screen::fullScreen());
  EXPECT_EQ(fw::Application::targetFrameRate(), 30);
  EXPECT_EQ(fw::Prefs::GetInt("Fullscreen"), 1);
  EXPECT_EQ(fw::Prefs::GetInt("FrameRateCap"), 30);

  // A later start with the stored settings.
  fw::Screen::SetFullScreen(false);
  fw::Application::SetTargetFrameRate(60);
  DesktopSettings::Apply();
  EXPECT_TRUE(fw::Screen::fullScreen());
  EXPECT_EQ(fw::Application::targetFrameRate(), 30);
  DesktopSettings::SetFrameRateCap(DesktopSettings::kDisplayRefresh);
  EXPECT_EQ(fw::Application::targetFrameRate(), DesktopSettings::kDisplayRefresh);
  // Anything else stored reads as the display's refresh.
  fw::Prefs::SetInt("FrameRateCap", 12);
  // The check is made on reading, so a bad number already in the store never reaches the engine as
  // a frame rate.
  EXPECT_EQ(DesktopSettings::frameRateCap(), DesktopSettings::kDisplayRefresh);
}

TEST_F(DesktopSettingsTest, DifficultyIsStoredAndHoldsFromTheStart) {
  EXPECT_EQ(DesktopSettings::difficulty(), Difficulty::kNormal);
  DesktopSettings::SetDifficulty(Difficulty::kHard);
  // The number is what lands in the player's store: reordering the Difficulty values would change
  // the meaning of settings already saved.
  EXPECT_EQ(fw::Prefs::GetInt("Difficulty"), 2);
  EXPECT_EQ(RacerAIDifficulty::current(), Difficulty::kHard);
  // A later start with the stored setting.
  RacerAIDifficulty::SetCurrent(Difficulty::kNormal);
  DesktopSettings::Apply();
  EXPECT_EQ(RacerAIDifficulty::current(), Difficulty::kHard);
  DesktopSettings::SetDifficulty(Difficulty::kEasy);
  EXPECT_EQ(fw::Prefs::GetInt("Difficulty"), 0);
  // Anything else stored reads as Normal.
  for (int stored : {-1, 3, 99}) {
    // -1 and 3 lie just outside the stored range of 0 to 2. Easy was set last, so the first
    // Apply() has to move the difficulty to Normal.
    fw::Prefs::SetInt("Difficulty", stored);
    DesktopSettings::Apply();
    EXPECT_EQ(RacerAIDifficulty::current(), Difficulty::kNormal) << stored;
  }
}

TEST_F(DesktopSettingsTest, PhonesAndHeadlessRunsKeepTheirFrames) {
  fw::Prefs::SetInt("FrameRateCap", 30);
  fw::Prefs::SetInt("Fullscreen", 1);
  // 60 and windowed both contradict the store. Apply() then runs twice, first on a phone that
  // isn't headless, then on a headless desktop, so each condition must hold it back by itself; one
  // failure would leave 30 or full screen behind.
  fw::Application::SetTargetFrameRate(60);
  fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);
  DesktopSettings::Apply();
  fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
  fw::Application::SetHeadless(true);
  DesktopSettings::Apply();
  EXPECT_EQ(fw::Application::targetFrameRate(), 60);
  EXPECT_FALSE(fw::Screen::fullScreen());
}

TEST_F(DesktopSettingsTest, PanelShowsAndChangesTheSettings) {
  BuildHub();
  for (const char* b :
       {"Options/Master/UpButton", "Options/Master/DownButton", "Options/Music/UpButton", "Options/Music/DownButton",
        "Options/Effects/UpButton", "Options/Effects/DownButton", "Options/Fullscreen/OnButton",
        "Options/Fullscreen/OffButton", "Options/FrameRate/RefreshButton", "Options/FrameRate/SaverButton",
        "Options/Difficulty/EasyButton", "Options/Difficulty/NormalButton", "Options/Difficulty/HardButton",
        "Options/Analytics/OnButton", "Options/Analytics/OffButton", "Options/Detail/HighButton",
        "Options/Detail/LowButton", "Options/Ghost/OnButton", "Options/Ghost/OffButton"})
    Widget(*root->transform().Find("Canvas/Safe area")->gameObject(), b, true);
  for (const char* t : {"Options/Master/Value", "Options/Music/Value", "Options/Effects/Value"})
    Widget(*root->transform().Find("Canvas/Safe area")->gameObject(), t, false);
  // Added after its widgets, because it fills them in at creation: the texts below are read
  // without running a frame.
  auto* panel = root->AddComponent<HubDesktopOptions>();
  EXPECT_EQ(TextAt("Options/Music/Value"), "100%");
  // On this panel the interactable button of a group marks the current choice, and the others are
  // not interactable. Don't read it as "can still be chosen".
  EXPECT_TRUE(Find("Options/Fullscreen/OffButton")->GetComponent<fw::Button>()->interactable());
  EXPECT_FALSE(Find("Options/Fullscreen/OnButton")->GetComponent<fw::Button>()->interactable());
  panel->OnMusicDown();
  panel->OnFullscreenOn();
  panel->OnBatterySaver();
  EXPECT_EQ(TextAt("Options/Music/Value"), "90%");
  EXPECT_TRUE(Find("Options/Fullscreen/OnButton")->GetComponent<fw::Button>()->interactable());
  EXPECT_TRUE(Find("Options/FrameRate/SaverButton")->GetComponent<fw::Button>()->interactable());
  EXPECT_FALSE(Find("Options/FrameRate/RefreshButton")->GetComponent<fw::Button>()->interactable());
  EXPECT_TRUE(fw::Screen::fullScreen());
  auto chosen = [this](const char* inLevel) {
    return Find(std::string("Options/Difficulty/") + inLevel + "Button")->GetComponent<fw::Button>()->interactable();
  };
  EXPECT_TRUE(chosen("Normal"));
  EXPECT_FALSE(chosen("Easy") || chosen("Hard"));
  panel->OnHard();
  EXPECT_TRUE(chosen("Hard"));
  EXPECT_FALSE(chosen("Easy") || chosen("Normal"));
  EXPECT_EQ(DesktopSettings::difficulty(), Difficulty::kHard);
  // Analytics: on until switched off, and the switch reaches the engine's sink at once.
  EXPECT_TRUE(Find("Options/Analytics/OnButton")->GetComponent<fw::Button>()->interactable());
  panel->OnAnalyticsOff();
  EXPECT_FALSE(fw::Analytics::enabled());
  EXPECT_EQ(fw::Prefs::GetInt("Analytics"), 0);
  EXPECT_TRUE(Find("Options/Analytics/OffButton")->GetComponent<fw::Button>()->interactable());
  EXPECT_FALSE(Find("Options/Analytics/OnButton")->GetComponent<fw::Button>()->interactable());
  // Apply() must take the stored 0 and not switch analytics back on at the next start.
  DesktopSettings::Apply();
  EXPECT_FALSE(fw::Analytics::enabled());
  panel->OnAnalyticsOn();
  EXPECT_TRUE(fw::Analytics::enabled());
  // Detail: high until lowered; the renderer sees the change at once, and the stored choice at start.
  EXPECT_TRUE(Find("Options/Detail/HighButton")->GetComponent<fw::Button>()->interactable());
  panel->OnDetailLow();
  EXPECT_TRUE(fw::RenderSettings::lowDetail);
  EXPECT_EQ(fw::Prefs::GetInt("Detail"), 0);
  EXPECT_TRUE(Find("Options/Detail/LowButton")->GetComponent<fw::Button>()->interactable());
  EXPECT_FALSE(Find("Options/Detail/HighButton")->GetComponent<fw::Button>()->interactable());
  // Puts the renderer out of step with the store, so that the low detail seen next comes from
  // Apply().
  fw::RenderSettings::lowDetail = false;
  DesktopSettings::Apply();
  EXPECT_TRUE(fw::RenderSettings::lowDetail);
  panel->OnDetailHigh();
  EXPECT_FALSE(fw::RenderSettings::lowDetail);
  // The ghost: on until switched off, and the switch is in what the store writes to its file.
  EXPECT_TRUE(DesktopSettings::ghost());
  EXPECT_TRUE(Find("Options/Ghost/OnButton")->GetComponent<fw::Button>()->interactable());
  EXPECT_FALSE(Find("Options/Ghost/OffButton")->GetComponent<fw::Button>()->interactable());
  panel->OnGhostOff();
  EXPECT_FALSE(DesktopSettings::ghost());
  EXPECT_TRUE(Find("Options/Ghost/OffButton")->GetComponent<fw::Button>()->interactable());
  EXPECT_FALSE(Find("Options/Ghost/OnButton")->GetComponent<fw::Button>()->interactable());
  const std::string stored = fw::Prefs::Serialize();
  // With an empty store the ghost would read as on, its default, so the false below proves that
  // the switch travelled through the serialized text.
  fw::Prefs::DeleteAll();
  ASSERT_TRUE(fw::Prefs::Deserialize(stored));
  EXPECT_FALSE(DesktopSettings::ghost());
  panel->OnGhostOn();
  EXPECT_EQ(fw::Prefs::GetInt(DesktopSettings::kGhostKey), 1);
}

}  // namespace
}  // namespace frostwake
