/*
 * Drives the pre-race screen as a player would: a test stores the season's state, opens the scene,
 * then reads the texts, presses buttons or keys, lets time pass and checks which scene is current.
 * The state has to be stored before Open, because the screen takes its texts from it and may move
 * the season on by one race as it opens. Leaving through Next goes by way of RaceSchedule and
 * Loader, on a phone with an advert in between for the early races. The last test also looks at
 * the Results scene, for its layout only.
 */
#include <cstdlib>
#include <string>

#include "content/ResultsScreenFixture.h"
#include "content/screens/TrackPreviews.h"
#include "engine/input/KeyCode.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/race/Loader.h"

namespace frostwake {
namespace {

using testing::ScreensFixture;

class PreRaceScreenTest : public ScreensFixture {
 protected:
  struct Texts {
    std::string count, type, laps, track;
  };
  static Texts ShownTexts() {
    return {TextAt("Safe area/RaceCount"), TextAt("Safe area/RaceType"), TextAt("Safe area/LapCount"),
            TextAt("Safe area/TrackName")};
  }
  // The one track picture showing, or "" when none or more than one shows.
  static std::string ShownPreview() {
    // Find is relied on to pass over pictures that are hidden. The last test reaches every track's
    // picture through FindChild instead, shown or not.
    std::string shown;
    for (const std::string& scene : RaceSchedule::kTrackNames)
      if (fw::GameObject::Find("/PreRace/Tracks/" + scene)) {
        // A second match gives up at once, so two pictures showing fail the caller's comparison
        // just as none would.
        if (!shown.empty()) return "";
        shown = scene;
      }
    return shown;
  }
  // Only the height is held to the minimum of 76; a narrow button passes. The check is an EXPECT,
  // so one run names every button that is too low.
  static void ExpectFingerSizedButtons(const fw::GameObject& inRoot) {
    for (fw::Button* button : inRoot.GetComponentsInChildren<fw::Button>(true))
      EXPECT_GE(button->GetComponent<fw::RectTransform>()->sizeDelta.y, 76.0f) << button->gameObject()->name();
  }
};

TEST_F(PreRaceScreenTest, TellsWhatComesNext) {
  // The index counts from 0 while the count text counts from 1, so index 4 reads "Race 5 of 24".
  // The track is the name shown to the player and the preview is the scene's name, which differ
  // for "Sky Oval" and "OvalUp".
  struct Row {
    bool gateTutorialDone, raceTutorialDone;
    int index;
    const char *count, *type, *laps, *track, *preview;
  };
  // Index 9 is a Cliff race in the season, so the "Oval" expected in the first two rows can only
  // come from the tutorials taking precedence.
  const Row rows[] = {
      {false, false, 9, "Tutorial", "Gate Chase", "10 Gates", "Oval", "Oval"},
      {true, false, 9, "Tutorial", "Racing", "5 Laps", "Oval", "Oval"},
      {true, true, 4, "Race 5 of 24", "Gate Chase", "10 Gates", "Sky Oval", "OvalUp"},
      {true, true, 13, "Race 14 of 24", "10 Racers", "3 Laps", "Oval", "Oval"},
      {true, true, 23, "Race 24 of 24", "10 Racers", "3 Laps", "Twisted Peak", "Peak"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.count + std::string(" ") + r.track);
    // Each row starts from empty preferences; a flag left by the row before could change the race
    // or make the opening screen advance it. The reset must come before the three values are
    // stored.
    fw::Prefs::Reset();
    RaceSchedule::SetIsTutorialGateShown(r.gateTutorialDone);
    RaceSchedule::SetIsTutorialRaceShown(r.raceTutorialDone);
    VoMathEncryption::SetInt(RaceSchedule::kRaceKey, r.index);
    Open("PreRace");
    Texts t = ShownTexts();
    EXPECT_EQ(t.count, r.count);
    EXPECT_EQ(t.type, r.type);
    EXPECT_EQ(t.laps, r.laps);
    EXPECT_EQ(t.track, r.track);
    // The tutorials' track shows during the tutorials, wherever the season stands.
    EXPECT_EQ(ShownPreview(), r.preview);
    fw::GameObject* preview = fw::GameObject::Find(std::string("/PreRace/Tracks/") + r.preview);
    // The pointer is used on the next line, so a missing picture ends the test here, with the
    // trace naming the row.
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(preview->GetComponent<fw::Image>()->sprite, nullptr);
  }
}

// Index 7 was loaded but never finished. Opening the screen moves on to index 8, shown as "Race 9
// of 24".
TEST_F(PreRaceScreenTest, ARaceLoadedAndAbandonedCountsAsRunOnce) {
  SeasonAt(7);
  RaceSchedule::SetIsCurrentRaceRaced(true);
  Open("PreRace");
  EXPECT_EQ(TextAt("Safe area/RaceCount"), "Race 9 of 24");
  EXPECT_EQ(RaceSchedule::currentRace(), 8);
  // The first opening cleared the raced flag when it advanced, so opening again leaves the index
  // at 8.
  Open("PreRace");
  EXPECT_EQ(RaceSchedule::currentRace(), 8);
}

// Index 5 is the lap race on OvalUp, hence the false gate flag, and lies beyond the first three
// races, which are the ones with an advert.
TEST_F(PreRaceScreenTest, NextLoadsTheRaceAndHubGoesBack) {
  SeasonAt(5);
  Open("PreRace");
  // Click is expected to have seen the button's delay through by the time it returns. Tap, used
  // further down, leaves the delay running.
  ASSERT_TRUE(Click("Safe area/NextButton"));
  EXPECT_EQ(Scene(), "Loader");
  EXPECT_EQ(Loader::sTrackName, "OvalUp");
  EXPECT_FALSE(GameRace::sIsGate);

  Open("PreRace");  // the race above counts as run now
  EXPECT_EQ(RaceSchedule::currentRace(), 6);
  ASSERT_TRUE(Click("Safe area/HubButton"));
  EXPECT_EQ(Scene(), "Hub");
  // The hub was reached without loading race 6, so this opening has nothing to advance. Escape
  // must lead to the same place as the hub button.
  Open("PreRace");
  Key(fw::kKeyEscape);
  Seconds(0.1);
  EXPECT_EQ(Scene(), "Hub");
}

TEST_F(PreRaceScreenTest, ReturnPressesNextWithItsClickDelay) {
  SeasonAt(5);
  Open("PreRace");
  Key(fw::kKeyReturn);
  EXPECT_EQ(Scene(), "PreRace");  // the click sounds first
  // The scene is still PreRace right after the key and must be Loader 0.2 seconds later, so the
  // click delay has to fit between the two checks.
  Seconds(0.2);
  EXPECT_EQ(Scene(), "Loader");
}

TEST_F(PreRaceScreenTest, AClickWhoseScreenIsTornDownWithinTheDelayDoesNothing) {
  SeasonAt(5);
  Open("PreRace");
  Tap("Safe area/NextButton");
  fw::SceneManager::LoadScene("Hub");
  // Well past the 0.2 seconds that are enough for a click to act in the test above, so a click
  // that survived its screen would show by now.
  Seconds(0.5);
  EXPECT_EQ(Scene(), "Hub");
  // The flag is set when a season race loads. Were it set here, the next opening of the screen
  // would skip a race nobody had seen.
  EXPECT_FALSE(RaceSchedule::isCurrentRaceRaced());
}

TEST_F(PreRaceScreenTest, TwoQuickClicksOnNextAskForOneAdvertAndEscapeOnItStaysWithIt) {
  fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);
  // Index 1 is among the first three races, which ask for an advert; a later index would go
  // straight to the Loader and leave nothing to test.
  SeasonAt(1);
  Open("PreRace");
  Tap("Safe area/NextButton");
  Tap("Safe area/NextButton");
  // Long enough for both taps to act. The race waits for the advert to close, so the scene must
  // not have changed.
  Seconds(0.5);
  EXPECT_TRUE(LoomDeck::isAdPending());
  EXPECT_EQ(Scene(), "PreRace");
  // The back key on the advert is not the screen's behind it.
  Key(fw::kKeyEscape);
  Seconds(0.5);
  EXPECT_EQ(Scene(), "PreRace");
  EXPECT_TRUE(LoomDeck::isAdPending());
  LoomDeck::DismissAd();
  // On Android the closing of the advert arrives through a call list and not inside DismissAd, so
  // time has to pass before the race loads.
  Seconds(0.1);
  EXPECT_EQ(Scene(), "Loader");
}

TEST_F(PreRaceScreenTest, TheDesktopGoesFromNextStraightToTheRaceWithoutAnAdvert) {
  // The same index as in the Android test, so the platform makes the difference. The log line is
  // still written on the desktop, although no advert is shown.
  SeasonAt(1);
  Open("PreRace");
  Click("Safe area/NextButton");
  EXPECT_FALSE(LoomDeck::isAdPending());
  EXPECT_TRUE(fw::LogCapture::Contains("ad before race"));
  EXPECT_EQ(Scene(), "Loader");
  EXPECT_TRUE(RaceSchedule::isCurrentRaceRaced());
}

TEST_F(PreRaceScreenTest, EveryScreenPathIsThereAndButtonsAreFingerSized) {
  Open("PreRace");
  fw::GameObject* preRace = fw::GameObject::Find("/PreRace");
  ASSERT_NE(preRace, nullptr);
  for (const char* path : {"Canvas/Safe area/RaceCount", "Canvas/Safe area/RaceType", "Canvas/Safe area/LapCount",
                           "Canvas/Safe area/TrackName", "Canvas/Safe area/NextButton", "Canvas/Safe area/HubButton"})
    EXPECT_NE(preRace->FindChild(path), nullptr) << path;
  for (const std::string& scene : RaceSchedule::kTrackNames) {
    EXPECT_NE(preRace->FindChild("Tracks/" + scene), nullptr) << scene;
    std::shared_ptr<fw::Texture2D> picture = screens::TrackPreviewTexture(scene);
    ASSERT_NE(picture, nullptr) << scene;
    // With this variable set, the pictures are also written to that folder for looking at; the
    // checks are the same either way.
    if (const char* keep = std::getenv("FROSTWAKE_KEEP_PICTURES"))
      picture->WritePNG(std::string(keep) + "/track_" + scene + ".png");
    int drawn = 0;
    // A pixel counts as drawn as soon as it is not fully transparent, however faint it is.
    for (const fw::Color32& c : picture->pixels()) drawn += c.a > 0 ? 1 : 0;
    // A track covers a fair part of its picture, and not all of it.
    EXPECT_GT(drawn, static_cast<int>(picture->pixels().size() / 40)) << scene;
    // For a picture of 200 by 100, or 20000 pixels, the count must lie above 500 and below 18000.
    // Multiplying by 9 before dividing by 10 loses less to integer rounding.
    EXPECT_LT(drawn, static_cast<int>(picture->pixels().size() * 9 / 10)) << scene;
  }

  ExpectFingerSizedButtons(*preRace);

  Open("Results");
  fw::GameObject* results = fw::GameObject::Find("/Results");
  ASSERT_NE(results, nullptr);
  // The race, leaderboard and season panels must all be in the tree as soon as the scene opens,
  // whichever of them the player sees first.
  for (const char* path : {"Canvas/Safe area/Race",
                           "Canvas/Safe area/Race/Results",
                           "Canvas/Safe area/Race/Results/PlaceText",
                           "Canvas/Safe area/Race/Results/PointText",
                           "Canvas/Safe area/Race/ReRaceBar/Text",
                           "Canvas/Safe area/Race/NextButton",
                           "Canvas/Safe area/Race/NextButton/SpriteReRace",
                           "Canvas/Safe area/Race/ReRaceButton",
                           "Canvas/Safe area/InteractionButton",
                           "Canvas/Safe area/MoreGamesButton",
                           "Canvas/Safe area/Leaderboard",
                           "Canvas/Safe area/Leaderboard/PlaceCard",
                           "Canvas/Safe area/Leaderboard/PlaceCard/Points",
                           "Canvas/Safe area/Leaderboard/PlaceCard/Place",
                           "Canvas/Safe area/Leaderboard/PlaceCard/Id",
                           "Canvas/Safe area/Leaderboard/NextButton",
                           "Canvas/Safe area/Season",
                           "Canvas/Safe area/Season/Info/Place",
                           "Canvas/Safe area/Season/Info/Points",
                           "Canvas/Safe area/Season/Info/Best",
                           "Canvas/Safe area/Season/NextButton",
                           "Canvas/Safe area/Season/HubButton"})
    EXPECT_NE(results->FindChild(path), nullptr) << path;
  // The burst is an object at the root, not a child of /Results, so the path list above cannot
  // cover it. It must exist but stay still when the screen opens.
  fw::GameObject* explosion = fw::GameObject::Find("/ResultsExplosion");
  ASSERT_NE(explosion, nullptr);
  EXPECT_NE(explosion->GetComponent<fw::ParticleSystem>(), nullptr);
  EXPECT_FALSE(explosion->GetComponent<fw::ParticleSystem>()->isPlaying());

  ExpectFingerSizedButtons(*results);
}

}  // namespace
}  // namespace frostwake
