/*
 * Plays races to their end through the fixture and walks the results screen from panel to panel,
 * checking texts, card positions, stats and the scene that follows. A season race goes from the
 * result to the standings, where its points are added, and then to the next race; the last race
 * puts a season panel in between, and a tutorial skips the standings. State lives in the saved
 * stats and the static race result, which the fixture clears around each test, so a test sets its
 * season and points before it finishes a race. Clicks act after a delay, which is why the waits
 * between steps matter.
 */
#include <string>
#include <vector>

#include "content/ResultsScreenFixture.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "game/frontend/LeaderboardPanel.h"
#include "game/fx/SkiMaterials.h"
#include "game/race/ResultsLeaderboard.h"
#include "game/services/ServiceToast.h"

namespace frostwake {
namespace {

using testing::ScreensFixture;

// Indexed by racer, with racer 0 the player; the value is the place. Place p earns 11 - p points
// in a lap race, so this order gives 10 down to 1.
const std::vector<int> kPlayerFirst = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

class ResultsScreenTest : public ScreensFixture {
 protected:
  // Sets the standings as they were before the race. The list needs ten values, since the index is
  // not checked.
  void SetPoints(const std::vector<int>& inPoints) {
    for (int k = 0; k < 10; ++k)
      VoStats::Instance()->GetIntStat(RaceSchedule::RacerPointsKey(k))->SetStat(inPoints[static_cast<size_t>(k)]);
  }
  // Reads the live stats, not the store; a test that cares about saving asks VoMathEncryption
  // itself.
  std::vector<int> Points() {
    std::vector<int> out;
    for (int k = 0; k < 10; ++k) out.push_back(IntStat(RaceSchedule::RacerPointsKey(k).c_str()));
    return out;
  }
  // Where racer k's card stands, in card heights above the list's middle.
  float CardOffset(int inRacer) {
    // The template is hidden once the standings are up, so a search by path no longer finds it; it
    // is reached as a child of the scene's root instead. If either object is missing, 99 comes
    // back, which is beyond every upper bound the tests set.
    fw::GameObject* card = fw::GameObject::Find("Leaderboard/PlaceCard" + std::to_string(inRacer));
    fw::GameObject* tpl = fw::GameObject::Find("/Results")->FindChild(ResultsLeaderboard::kPlaceCardPath);
    if (!card || !tpl) return 99.0f;
    auto* from = tpl->GetComponent<fw::RectTransform>();
    // The template stands at the list's middle, so ten cards lie at 4.5, 3.5 and so on down to
    // -4.5: first place is 4.5 and place p is 5.5 - p.
    return (card->GetComponent<fw::RectTransform>()->anchoredPosition.y - from->anchoredPosition.y) / from->sizeDelta.y;
  }
};

TEST_F(ResultsScreenTest, ALapRaceShowsPlaceAndPointsThenAddsThemToTheStandings) {
  SeasonAt(5);
  FinishRace(false, 0, kPlayerFirst);
  // Texts are found by a partial path, while the checks for a hidden or shown panel use a longer
  // one from the canvas down.
  EXPECT_EQ(TextAt("Race/Results/PlaceText"), "1st");
  EXPECT_EQ(TextAt("Race/Results/PointText"), "+10 Points");
  EXPECT_NE(Shown("Race/ReRaceButton"), nullptr);
  EXPECT_EQ(Points(), std::vector<int>(10, 0));  // nothing yet: points come with the standings

  ASSERT_TRUE(Click("Race/NextButton"));
  EXPECT_EQ(Shown("Canvas/Safe area/Race"), nullptr);
  ASSERT_NE(Shown("Canvas/Safe area/Leaderboard"), nullptr);
  EXPECT_EQ(Points(), (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(IntStat("Racer0Place"), 1);
  EXPECT_EQ(VoMathEncryption::GetInt("Racer0Place", -1), 1);  // stored at once
  // The template gives way to ten cards: the player's, and each racer's named after its paint.
  EXPECT_EQ(Shown("Leaderboard/PlaceCard"), nullptr);
  EXPECT_EQ(TextAt("Leaderboard/PlaceCard0/Id"), "- Player -");
  EXPECT_EQ(TextAt("Leaderboard/PlaceCard0/Place"), "#1");
  EXPECT_EQ(TextAt("Leaderboard/PlaceCard3/Points"), "7");
  EXPECT_EQ(TextAt("Leaderboard/PlaceCard3/Id"),
            SkiMaterials::kSkiNames[static_cast<size_t>(SkiMaterials::GetRacerBodyMatIndex(3))]);
  EXPECT_FLOAT_EQ(fw::GameObject::Find("Leaderboard/PlaceCard0")->GetComponent<fw::Image>()->color.a, 0.75f);
  // Racer k came in at place k + 1, so its card stands k rows below the top one at 4.5.
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(CardOffset(k), 4.5f - k, 1e-4f) << k;

  ASSERT_TRUE(Click("Leaderboard/NextButton"));
  EXPECT_EQ(Scene(), "PreRace");
  // The race index moves on only when the standings are left, not when the points are added.
  EXPECT_EQ(RaceSchedule::currentRace(), 6);
}

TEST_F(ResultsScreenTest, TheCardsSlideFromTheOldPlacesToTheNewAndTiesStack) {
  SeasonAt(8);
  // After this race: 12, 15, 12 for the first three.
  SetPoints({2, 6, 4, 0, 0, 0, 0, 0, 0, 0});
  // The old order is racer 1 with 6, racer 2 with 4 and the player with 2. The race adds 10, 9 and
  // 8, making 2 + 10 = 12, 6 + 9 = 15 and 4 + 8 = 12.
  FinishRace(false, 0, kPlayerFirst);
  // Tap and not Click, because Click's own wait of nine frames would run past the moment to be
  // measured.
  Tap("Race/NextButton");
  Seconds(0.2 + 1.0 / 30.0);  // the delayed click, and the slide's first frame
  // The player moves up from third to second, racer 2 down from second; racer 1 stays on top.
  EXPECT_GT(CardOffset(0), 2.5f);
  // The row of third place is 2.5 and that of second is 3.5; strictly between them means the card
  // is under way, neither at its start nor already at its end.
  EXPECT_LT(CardOffset(0), 3.5f);
  EXPECT_GT(CardOffset(2), 2.5f);
  EXPECT_LT(CardOffset(2), 3.5f);
  EXPECT_NEAR(CardOffset(1), 4.5f, 1e-4f);
  Seconds(0.4);
  EXPECT_EQ(Points(), (std::vector<int>{12, 15, 12, 7, 6, 5, 4, 3, 2, 1}));
  // Equal points share a place number but not a row, so the two cards both read #2 while they
  // stand at 3.5 and 2.5.
  EXPECT_EQ(TextAt("Leaderboard/PlaceCard0/Place"), "#2");
  EXPECT_EQ(TextAt("Leaderboard/PlaceCard2/Place"), "#2");
  EXPECT_NEAR(CardOffset(1), 4.5f, 1e-4f);
  EXPECT_NEAR(CardOffset(0), 3.5f, 1e-4f);
  EXPECT_NEAR(CardOffset(2), 2.5f, 1e-4f);  // the second of the tie, one card lower
  EXPECT_EQ(IntStat("Racer0Place"), 2);
}

TEST_F(ResultsScreenTest, AGateRaceGivesThePlayerItsGatesAndEveryoneElseADraw) {
  SeasonAt(4);
  // No places are handed over here: the gate count alone makes the player's text and points.
  FinishRace(true, 6);
  EXPECT_EQ(TextAt("Race/Results/PlaceText"), "6 Gates");
  EXPECT_EQ(TextAt("Race/Results/PointText"), "+6 Points");
  Click("Race/NextButton");
  std::vector<int> points = Points();
  EXPECT_EQ(points[0], 6);
  // The others' points are drawn, so only their range can be checked.
  for (int k = 1; k < 10; ++k) {
    EXPECT_GE(points[static_cast<size_t>(k)], 0);
    EXPECT_LE(points[static_cast<size_t>(k)], 10);
  }
}

// Points are added on the way to the standings, so leaving through the re-race button keeps them
// at zero and the race index at 9. Taking the offer also clears the flag that allows it, which is
// what hides the button after the second run.
TEST_F(ResultsScreenTest, AReRaceIsOfferedOnceAndScoresNothing) {
  SeasonAt(9);
  FinishRace(false, 0, {4, 1, 2, 3, 5, 6, 7, 8, 9, 10});
  ASSERT_NE(Shown("Race/ReRaceBar"), nullptr);
  ASSERT_TRUE(Click("Race/ReRaceButton"));
  EXPECT_EQ(Scene(), "Loader");
  EXPECT_TRUE(VoStats::Instance()->GetBoolStat("IsReRace")->value());
  EXPECT_FALSE(VoStats::Instance()->GetBoolStat("IsReRaceAllowed")->value());
  EXPECT_EQ(RaceSchedule::currentRace(), 9);
  EXPECT_EQ(Points(), std::vector<int>(10, 0));

  FinishRace(false, 0, kPlayerFirst);
  EXPECT_EQ(Shown("Race/ReRaceButton"), nullptr);
  EXPECT_EQ(Shown("Race/ReRaceBar"), nullptr);
  EXPECT_NE(Shown("Race/NextButton"), nullptr);
}

TEST_F(ResultsScreenTest, AfterEachTutorialNextGoesStraightToThePreRaceScreen) {
  // The season is not set up here, so neither tutorial counts as played and this race is taken as
  // the gate tutorial.
  FinishRace(true, 3);
  ASSERT_TRUE(Click("Race/NextButton"));
  EXPECT_EQ(Scene(), "PreRace");
  EXPECT_TRUE(RaceSchedule::isTutorialGateShown());
  EXPECT_FALSE(RaceSchedule::isTutorialRaceShown());
  // A tutorial does not use up the re-race offer.
  EXPECT_TRUE(VoStats::Instance()->GetBoolStat("IsReRaceAllowed")->value());

  FinishRace(false, 0, kPlayerFirst);
  ASSERT_TRUE(Click("Race/NextButton"));
  EXPECT_EQ(Scene(), "PreRace");
  EXPECT_TRUE(RaceSchedule::isTutorialRaceShown());
  // Neither tutorial counts towards the season: the lap race above was won, yet it leaves no
  // points and the index stays at 0.
  EXPECT_EQ(Points(), std::vector<int>(10, 0));
  EXPECT_EQ(RaceSchedule::currentRace(), 0);
}

TEST_F(ResultsScreenTest, TheLastRaceEndsTheSeasonKeepingTheBestAndOpensANewOne) {
  // The index starts at 0, so 23 is the last of 24 races. A higher score is better but a lower
  // place is, so the records go from 120 to 150 and from 5 to 3.
  SeasonAt(23);
  VoStats* stats = VoStats::Instance();
  stats->GetIntStat("HighScore")->SetStat(120);
  stats->GetIntStat("HighPlace")->SetStat(5);
  stats->GetIntStat("Season")->SetStat(2);
  // 142 + 8 for third: 150, behind racers 1 and 2.
  SetPoints({142, 200, 180, 0, 0, 0, 0, 0, 0, 0});
  FinishRace(false, 0, {3, 1, 2, 4, 5, 6, 7, 8, 9, 10});
  // Emptied here so that the line looked for below can only come from this season's end.
  fw::LogCapture::Clear();
  ASSERT_TRUE(Click("Race/NextButton"));
  ASSERT_TRUE(Click("Leaderboard/NextButton"));
  EXPECT_EQ(Scene(), "Results");
  EXPECT_EQ(Shown("Canvas/Safe area/Leaderboard"), nullptr);
  ASSERT_NE(Shown("Canvas/Safe area/Season"), nullptr);
  EXPECT_EQ(TextAt("Season/Info/Place"), "3rd Place");
  EXPECT_EQ(TextAt("Season/Info/Points"), "150 Points");
  EXPECT_EQ(TextAt("Season/Info/Best"), "3rd Place 150 Points");
  EXPECT_TRUE(fw::GameObject::Find("/ResultsExplosion")->GetComponent<fw::ParticleSystem>()->isPlaying());
  EXPECT_TRUE(fw::LogCapture::Contains("Analytics: SeasonEnded Place=3 Points=150 Season=3 ReRaceCount=0"));
  EXPECT_EQ(IntStat("HighScore"), 150);
  EXPECT_EQ(IntStat("HighPlace"), 3);
  EXPECT_EQ(IntStat("Season"), 3);
  // The points are already cleared while the panel still shows 150, so its texts must not be read
  // from the live stats after the season has ended.
  EXPECT_EQ(IntStat("Racer0Points"), 0);

  ASSERT_TRUE(Click("Season/NextButton"));
  EXPECT_EQ(Scene(), "Hub");
  EXPECT_EQ(RaceSchedule::currentRace(), 0);
  EXPECT_EQ(Points(), std::vector<int>(10, 0));
  // A new season starts the player in last place, not at 0.
  EXPECT_EQ(IntStat("Racer0Place"), 10);
  EXPECT_EQ(IntStat("HighScore"), 150);  // the records stay
  EXPECT_EQ(IntStat("HighPlace"), 3);
}

// A note from the services (the season's achievement comes as the standings open) keeps off the
// standings' title and cards and off the best seasons' board.
TEST_F(ResultsScreenTest, TheServicesNoteLeavesEveryLeaderboardEntryInSight) {
  SeasonAt(23);
  FinishRace(false, 0, kPlayerFirst);
  ASSERT_TRUE(Click("Race/NextButton"));
  ASSERT_NE(Shown("Canvas/Safe area/Leaderboard"), nullptr);
  Seconds(2.0);  // the cards have slid into their places
  ServiceToast::Show(ServiceToast::AchievementText("Season Finished"));
  Seconds(0.1);
  fw::GameObject* toast = fw::GameObject::Find(std::string("/") + ServiceToast::kObjectName);
  ASSERT_NE(toast, nullptr);
  const fw::Rect note = fw::UiPlacement(*toast->FindChild("Canvas/Safe area/Toast")).rect;
  // Two rectangles are apart when one ends before the other begins on either axis. Edges that just
  // touch count as apart.
  auto clear = [&](const fw::GameObject& inEntry) {
    const fw::Rect r = fw::UiPlacement(inEntry).rect;
    return r.yMax() <= note.y || note.yMax() <= r.y || r.xMax() <= note.x || note.xMax() <= r.x;
  };
  EXPECT_TRUE(clear(*Shown("Leaderboard/Title")));
  for (int k = 0; k < 10; ++k) {
    fw::GameObject* card = Shown("Leaderboard/PlaceCard" + std::to_string(k));
    ASSERT_NE(card, nullptr) << k;
    EXPECT_TRUE(clear(*card)) << k;
  }
  // The board is opened over the results only to measure it; its entries are looked up from its
  // own root, so nothing of the results scene can be found by mistake.
  fw::GameObject* board = fw::Resources::Instantiate(fw::Resources::Load(LeaderboardPanel::kTemplate));
  for (const char* entry : {"Canvas/Safe area/Board/Title", "Canvas/Safe area/Board/Rows"})
    EXPECT_TRUE(clear(*board->FindChild(entry))) << entry;
  // Inside the screen, whatever its shape.
  EXPECT_GE(note.y, 0.0f);
  // 720 is the screen height the fixture sets.
  EXPECT_LE(note.yMax(), 720.0f);
}

TEST_F(ResultsScreenTest, AWorseSeasonKeepsTheEarlierBest) {
  SeasonAt(23);
  VoStats::Instance()->GetIntStat("HighScore")->SetStat(200);
  VoStats::Instance()->GetIntStat("HighPlace")->SetStat(1);
  // Tenth place earns 1 point, so this season ends on 1 against the stored 200.
  FinishRace(false, 0, {10, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  Click("Race/NextButton");
  Click("Leaderboard/NextButton");
  EXPECT_EQ(TextAt("Season/Info/Place"), "10th Place");
  EXPECT_EQ(TextAt("Season/Info/Best"), "1st Place 200 Points");
  // The Hub button does what Next does.
  ASSERT_TRUE(Click("Season/HubButton"));
  EXPECT_EQ(Scene(), "Hub");
  EXPECT_EQ(RaceSchedule::currentRace(), 0);
}

TEST_F(ResultsScreenTest, TheBackKeyMovesOnPanelByPanel) {
  // On Android the back key arrives as Escape and moves on even from a result that still offers a
  // re-race; on the desktop it would wait there.
  fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);
  SeasonAt(2);
  FinishRace(false, 0, kPlayerFirst);
  Key(fw::kKeyEscape);
  Seconds(0.1);
  EXPECT_NE(Shown("Canvas/Safe area/Leaderboard"), nullptr);
  EXPECT_EQ(Scene(), "Results");
  Key(fw::kKeyEscape);
  Seconds(0.1);
  EXPECT_EQ(Scene(), "PreRace");
  EXPECT_EQ(RaceSchedule::currentRace(), 3);
  EXPECT_EQ(IntStat(RaceSchedule::RacerPointsKey(0).c_str()), 10);
}

// Escape on the desktop backs out of nothing it cannot undo: with a re-race on offer the result
// stays up for the player's choice; past it, or with none offered, Escape moves on as Next does.
TEST_F(ResultsScreenTest, EscapeOnTheDesktopLeavesTheReRaceChoiceToThePlayer) {
  SeasonAt(2);
  FinishRace(false, 0, kPlayerFirst);
  ASSERT_NE(Shown("Canvas/Safe area/Race/ReRaceButton"), nullptr);
  Key(fw::kKeyEscape);
  Seconds(0.3);
  EXPECT_EQ(Shown("Canvas/Safe area/Leaderboard"), nullptr);
  EXPECT_NE(Shown("Canvas/Safe area/Race/ReRaceButton"), nullptr);
  EXPECT_EQ(RaceSchedule::currentRace(), 2);
  // Next is the player's own answer.
  ASSERT_TRUE(Click("Race/NextButton"));
  EXPECT_NE(Shown("Canvas/Safe area/Leaderboard"), nullptr);

  // A race with no re-race to offer (a re-race itself): Escape moves on.
  SeasonAt(2);
  // Stands for a re-race already taken, without running the race twice.
  VoStats::Instance()->GetBoolStat("IsReRaceAllowed")->SetStat(false);
  FinishRace(false, 0, kPlayerFirst);
  ASSERT_EQ(Shown("Canvas/Safe area/Race/ReRaceButton"), nullptr);
  Key(fw::kKeyEscape);
  Seconds(0.1);
  EXPECT_NE(Shown("Canvas/Safe area/Leaderboard"), nullptr);
  Key(fw::kKeyEscape);
  Seconds(0.1);
  EXPECT_EQ(Scene(), "PreRace");
  EXPECT_EQ(RaceSchedule::currentRace(), 3);
}

TEST_F(ResultsScreenTest, ReturnPressesTheShowingPanelsNextButton) {
  // The last race is used because it passes through all three panels: result, standings and
  // season.
  SeasonAt(23);
  FinishRace(false, 0, kPlayerFirst);
  Key(fw::kKeyReturn);
  Seconds(0.3);
  EXPECT_NE(Shown("Canvas/Safe area/Leaderboard"), nullptr);
  Key(fw::kKeyReturn);
  Seconds(0.3);
  EXPECT_NE(Shown("Canvas/Safe area/Season"), nullptr);
  Key(fw::kKeyReturn);
  Seconds(0.3);
  EXPECT_EQ(Scene(), "Hub");
}

TEST_F(ResultsScreenTest, QuickSecondClicksCountOnce) {
  SeasonAt(10);
  FinishRace(false, 0, kPlayerFirst);
  // A tap takes two frames, so the second one lands within the click's 0.2 s delay, while the
  // button is still showing. Counted twice, the points would be 20 and the index 12.
  Tap("Race/NextButton");
  Tap("Race/NextButton");
  Seconds(0.4);
  EXPECT_EQ(IntStat(RaceSchedule::RacerPointsKey(0).c_str()), 10);  // added once
  Tap("Leaderboard/NextButton");
  Tap("Leaderboard/NextButton");
  Seconds(0.4);
  EXPECT_EQ(RaceSchedule::currentRace(), 11);  // moved on once
}

TEST_F(ResultsScreenTest, OpenedWithoutARaceThePanelIsBareAndTheStandingsUnchanged) {
  SeasonAt(3);
  SetPoints({5, 4, 3, 2, 1, 0, 0, 0, 0, 0});
  Open("Results");
  EXPECT_EQ(TextAt("Race/Results/PlaceText"), "");
  EXPECT_EQ(fw::GameObject::Find("Race/Results")->transform().localScale().x, 1.0f);  // no grow-in
  Key(fw::kKeyEscape);                                                                // not bound without a race
  EXPECT_NE(Shown("Canvas/Safe area/Race"), nullptr);
  ASSERT_TRUE(Click("Race/NextButton"));
  EXPECT_EQ(Points(), (std::vector<int>{5, 4, 3, 2, 1, 0, 0, 0, 0, 0}));
}

TEST_F(ResultsScreenTest, TheResultGrowsInAndTheTouchCatcherGoes) {
  SeasonAt(6);
  mPlaces = kPlayerFirst;
  GameRace::sIsGate = false;
  // FinishRace is not used, as it waits until the grow-in is over.
  fw::SceneManager::LoadSceneNow(world, kTestTrack);
  Seconds(0.1);
  Game::Instance()->FireEndRace();
  Seconds(3.0);
  // The first frames of the results scene.
  while (Scene() != "Results") Seconds(1.0 / 30.0);
  fw::GameObject* node = fw::GameObject::Find("Race/Results");
  ASSERT_NE(node, nullptr);
  EXPECT_LT(node->transform().localScale().x, 1.0f);
  EXPECT_NE(Shown("Canvas/Safe area/InteractionButton"), nullptr);
  // Eight frames, enough for the result to reach full size and for the touch catcher to go.
  Seconds(0.25);
  EXPECT_FLOAT_EQ(node->transform().localScale().x, 1.0f);
  EXPECT_EQ(Shown("Canvas/Safe area/InteractionButton"), nullptr);
}

}  // namespace
}  // namespace frostwake
