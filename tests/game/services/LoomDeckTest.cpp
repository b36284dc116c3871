/*
 * Drives the bridge through its static calls and checks what comes out: completions run, listener
 * volume, mixer decibels, icon size and log lines. The fixture leaves the platform at its reset
 * state, and tests that need a phone select it before the call whose behaviour depends on it. The
 * bridge's object appears on first use, so an advert test must choose its platform before showing
 * the advert. Frames and scene loads happen only when a test runs the loop or raises the event
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/services/LoomDeck.h"
#include "game/services/LoomDeckFixture.h"
#include "game/services/LoomDeckIcon.h"
#include "game/services/LoomDeckSettings.h"

namespace frostwake {
namespace {

class LoomDeckTest : public LoomDeckFixture {
 protected:
  // The starting 99 lies outside every attenuation expected here, so a lookup that leaves it
  // untouched fails the comparison instead of passing as 0 dB.
  float Db(const char* name) {
    float db = 99.0f;
    mixer->GetFloat(name, db);
    return db;
  }

  // The fixture's world is a base class member, so it is built before this loop and destroyed
  // after it.
  fw::GameLoop loop{world};
};

// On iOS through the native library as an iPhone runs it, in this process; each phone's variant has a
// suite of its own.
TEST_F(LoomDeckTest, AdvertCompletesOnceWhenDismissed) {
  fw::Application::SetPlatform(fw::RuntimePlatform::kIos);
  int completed = 0;
  LoomDeck::ShowAd("{loomdeck:ad.startlevel}", [&] { ++completed; });
  fw::GameObject* sdk = fw::GameObject::Find("/LoomDeckSDK");
  ASSERT_NE(sdk, nullptr);
  // The native library's messages reach the bridge through this object; if it went with its scene,
  // an advert's completion would go unheard.
  EXPECT_TRUE(sdk->outlivesSceneLoads());
  EXPECT_TRUE(fw::LogCapture::Contains("LoomDeckSDK initializing for platform IPhonePlayer"));
  EXPECT_TRUE(LoomDeck::isAdPending());
  EXPECT_EQ(LoomDeck::adLabel(), "LoomDeck Ad: {loomdeck:ad.startlevel}\n\n(click to complete)");
  EXPECT_FLOAT_EQ(fw::AudioListener::volume(), 0.2f);  // ducked under the advert
  // Time passing must not complete the advert; only a dismissal does.
  loop.Frame(1.0f / 30.0f);
  EXPECT_EQ(completed, 0);

  LoomDeck::DismissAd();
  // The second dismissal finds nothing pending, so the count stays at 1.
  LoomDeck::DismissAd();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(LoomDeck::isAdPending());
  EXPECT_FLOAT_EQ(fw::AudioListener::volume(), 1.0f);
  EXPECT_TRUE(fw::LogCapture::Contains("Setting master volume to 0.2"));
  EXPECT_TRUE(fw::LogCapture::Contains("Setting master volume to 1"));
}

TEST_F(LoomDeckTest, SecondAdvertWhilePendingIsRefused) {
  fw::Application::SetPlatform(fw::RuntimePlatform::kIos);
  int first = 0, second = 0;
  LoomDeck::ShowAd("one", [&] { ++first; });
  LoomDeck::ShowAd("two", [&] { ++second; });
  EXPECT_TRUE(fw::LogCapture::Contains("You can only show one ad at a time"));
  EXPECT_EQ(LoomDeck::adLabel(), "LoomDeck Ad: one\n\n(click to complete)");
  LoomDeck::DismissAd();
  EXPECT_EQ(first, 1);
  // The refused advert is dropped, not queued: closing the first one neither shows it nor runs its
  // completion.
  EXPECT_EQ(second, 0);
  // A completion may show the next advert at once.
  LoomDeck::ShowAd("three", [&] { LoomDeck::ShowAd("four", [&] { ++second; }); });
  // This closes "three", whose completion shows "four", so an advert is pending again straight
  // away. That works only if the pending state is cleared before the completion runs; otherwise
  // "four" would be refused as a second advert.
  LoomDeck::DismissAd();
  EXPECT_TRUE(LoomDeck::isAdPending());
  LoomDeck::DismissAd();
  EXPECT_EQ(second, 1);
}

TEST_F(LoomDeckTest, TheDesktopShowsNoAdvertAndCompletesAtOnceAtFullVolume) {
  int completed = 0;
  LoomDeck::ShowAd("{loomdeck:ad.startlevel}", [&] {
    // Inside the completion the advert is over: a next one could be shown from here.
    EXPECT_FALSE(LoomDeck::isAdPending());
    ++completed;
  });
  EXPECT_TRUE(fw::LogCapture::Contains("LoomDeckSDK initializing for platform Desktop"));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(LoomDeck::isAdPending());
  // The cast is unchecked and holds only while the desktop platform is the one selected.
  EXPECT_EQ(static_cast<LoomDeck::PlatformEditor*>(LoomDeck::current())->adPanel(), nullptr);
  EXPECT_FLOAT_EQ(fw::AudioListener::volume(), 1.0f);
  EXPECT_TRUE(fw::LogCapture::Contains("Setting master volume to 1"));
  // The volume never dips, because there is no advert to duck under.
  EXPECT_FALSE(fw::LogCapture::Contains("Setting master volume to 0.2"));
  EXPECT_FALSE(fw::LogCapture::Contains("You can only show one ad at a time"));
  // Nothing left pending: the next one completes as well, and a dismissal has nothing to close.
  LoomDeck::ShowAd("again", [&] { ++completed; });
  LoomDeck::DismissAd();
  EXPECT_EQ(completed, 2);
}

TEST_F(LoomDeckTest, VolumesBecomeMixerAttenuations) {
  // Phones: straight in decibels. Desktop: heard as loudness, half a volume -6 dB. Both: 1 is 0 dB, 0 silence.
  const struct {
    fw::RuntimePlatform platform;
    // On phones the volume runs linearly from -80 to 0 dB: 0.25 gives -80 + 0.25 * 80 = -60. On
    // the desktop 20 * log10(0.25) is about -12.04 dB.
    float quarterDb;
  } platforms[] = {{fw::RuntimePlatform::kAndroid, -60.0f}, {fw::RuntimePlatform::kDesktop, 20.0f * std::log10(0.25f)}};
  for (const auto& p : platforms) {
    // The previous pass's object and bridge state go before the platform changes, so the next call
    // builds the bridge for this pass.
    world.DestroyAll();
    LoomDeck::Reset();
    fw::Application::SetPlatform(p.platform);
    // The desktop re-applies the handler itself; a phone's library reports the change a frame later,
    // so there it is applied here at once.
    const auto set = [](void (*inSetter)(float), float inVolume) {
      inSetter(inVolume);
      // The 1 is the master volume, which goes to the listener and leaves the mixer's decibels
      // alone.
      if (fw::Application::isMobilePlatform()) LoomDeck::DefaultVolumeHandler(1.0f);
    };
    set(&LoomDeck::SetGameSoundFxVolume, 1.0f);
    set(&LoomDeck::SetGameMusicVolume, 0.25f);
    EXPECT_FLOAT_EQ(Db(LoomDeckSettings::kDefaultMusicAttn), p.quarterDb);
    EXPECT_FLOAT_EQ(Db(LoomDeckSettings::kDefaultSoundFxAttn), 0.0f);
    set(&LoomDeck::SetGameSoundFxVolume, 0.0f);
    // The logarithm of 0 is not finite, so the desktop needs a fixed floor; the phones' linear
    // scale reaches the same -80 by itself.
    EXPECT_FLOAT_EQ(Db(LoomDeckSettings::kDefaultSoundFxAttn), -80.0f);
    set(&LoomDeck::SetGameMusicVolume, 1.0f);
    EXPECT_FLOAT_EQ(Db(LoomDeckSettings::kDefaultMusicAttn), 0.0f);
  }
}

TEST_F(LoomDeckTest, MissingSettingsOrParametersAreErrorsButTheListenerIsSet) {
  auto bare = std::make_shared<fw::AudioMixer>();
  auto settings = std::make_shared<LoomDeckSettings>();
  // The settings hold a plain pointer, so the mixer must stay alive while the handler can use it.
  settings->mixer = bare.get();
  // This takes the place of the fixture's settings under the same path, so the handler meets a
  // mixer with nothing exposed.
  fw::Resources::Add(LoomDeckSettings::kResourcePath, settings);
  LoomDeck::DefaultVolumeHandler(0.5f);
  EXPECT_FLOAT_EQ(fw::AudioListener::volume(), 0.5f);
  EXPECT_TRUE(fw::LogCapture::Contains("Mixer does not expose parameter [GameMusicAttn] for music attenuation"));
  settings->mixer = nullptr;
  LoomDeck::DefaultVolumeHandler(0.5f);
  EXPECT_TRUE(fw::LogCapture::Contains("No mixer specified in LoomDeckSettings!"));
}

}  // namespace
}  // namespace frostwake

namespace frostwake {
namespace {

TEST_F(LoomDeckTest, IconSizeFollowsTheSceneListsLargeFirst) {
  auto* icon = fw::GameObject::Create("LoomDeckIcon")->AddComponent<LoomDeckIcon>();
  icon->largeIcon = {"Hub", "Both"};
  icon->smallIcon = {"PreRace", "Both"};
  // The lists are filled before this frame, in which the icon starts up; the scene events raised
  // below need it listening.
  loop.Frame(1.0f / 30.0f);
  EXPECT_EQ(LoomDeckIcon::_this, icon);
  // The order matters, as each step starts from the size the last one left. "Oval" keeps the Small
  // set by "PreRace", and "Both" then has to change it, which shows the large list winning.
  const struct {
    const char* scene;
    LoomDeck::IconSize size;
  } steps[] = {{"Hub", LoomDeck::IconSize::Large},
               {"PreRace", LoomDeck::IconSize::Small},
               {"Oval", LoomDeck::IconSize::Small},  // unlisted: unchanged
               {"Both", LoomDeck::IconSize::Large}};
  for (const auto& s : steps) {
    fw::SceneManager::sceneLoaded().Raise(s.scene);
    EXPECT_EQ(LoomDeck::iconSize(), s.size) << s.scene;
  }
  EXPECT_TRUE(fw::LogCapture::Contains("LoomDeck: SetIconSize(2) (when on iOS)"));
  // A second icon goes; switched off, the first stops listening.
  fw::GameObject::Create("Second")->AddComponent<LoomDeckIcon>();
  loop.Frame(1.0f / 30.0f);
  EXPECT_EQ(world.FindObjectsOfType<LoomDeckIcon>().size(), 1u);
  icon->gameObject()->SetActive(false);
  fw::SceneManager::sceneLoaded().Raise("PreRace");
  // "Both" left the size at Large, so an icon still listening would have made it Small on
  // "PreRace".
  EXPECT_EQ(LoomDeck::iconSize(), LoomDeck::IconSize::Large);
}

TEST_F(LoomDeckTest, OnlyThePhonesDrawTheServicesBadge) {
  int drawn = 0;
  // The template only counts how often it is built.
  fw::Resources::AddTemplate(LoomDeckIcon::kTemplate, [&](fw::GameObject&) { ++drawn; });
  auto* icon = fw::GameObject::Create("LoomDeckIcon")->AddComponent<LoomDeckIcon>();
  icon->largeIcon = {"Hub"};
  loop.Frame(1.0f / 30.0f);
  fw::SceneManager::sceneLoaded().Raise("Hub");
  EXPECT_EQ(drawn, 0);  // a badge that takes no clicks would only look like a button
  EXPECT_EQ(LoomDeck::iconSize(), LoomDeck::IconSize::Large);
  fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);
  // The same icon now draws, so the platform is consulted at the scene load and not fixed at
  // creation. The size is already Large, so skipping unchanged sizes would leave the badge
  // undrawn.
  fw::SceneManager::sceneLoaded().Raise("Hub");
  EXPECT_EQ(drawn, 1);
}

TEST_F(LoomDeckTest, TheDesktopSimulationLogsWhatAPhoneWouldDo) {
  LoomDeck::LogEvent("Race", 1, 2, 3, "a", "b", "c");
  LoomDeck::Event("Tag", {"x", "y"});
  LoomDeck::RequestReview();
  EXPECT_TRUE(LoomDeck::RequestReviewIfRelevant());
  LoomDeck::OpenMoreGames();
  LoomDeck::Share("Cap", "Text", "/p.png");
  LoomDeck::LogError("Broke", "why");
  // Each text is looked for anywhere in the log, so the order of the lines is not checked.
  for (const char* line :
       {"LoomDeck: LogEvent(Race,1,2,3,a,b,c)", "Tag(x,y)", "LoomDeck: RequestReview() (when on mobile platform)",
        "LoomDeck: RequestReviewIfRelevant() (when on mobile platform)",
        "LoomDeck: OpenMoreGames() (when on mobile platform)",
        "LoomDeck: Share(\"Cap\",\"Text\",\"/p.png\") (when on mobile platform)", "Broke(why)"})
    EXPECT_TRUE(fw::LogCapture::Contains(line)) << line;
  EXPECT_EQ(LoomDeck::GetExperiment("speed", "control"), "control");
  EXPECT_FALSE(LoomDeck::ScreenshotMode());
  // The preference is read at each call: the same bridge answers false before this and true after.
  fw::Prefs::SetString("ld.editor.screenshotmode", "true");
  EXPECT_TRUE(LoomDeck::ScreenshotMode());
}

}  // namespace
}  // namespace frostwake
