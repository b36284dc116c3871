#include <cstdlib>
#include <memory>
#include <string>

#include "content/ResultsScreenFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "game/fx/SkiMaterials.h"
#include "support/RenderFixture.h"

namespace frostwake {
namespace {

// The menu screens drawn by the real renderer at the game's size and at a wide phone's.
class ResultsRenderTest : public testing::ScreensFixtureT<::testing::TestWithParam<fw::Vector2>> {
 protected:
  void SetUp() override {
    width = static_cast<int>(GetParam().x);
    height = static_cast<int>(GetParam().y);
    if (!render.Open(width, height, "Frostwake screens test")) GTEST_SKIP() << render.whyNot();
    if (!fw::Font::Default(true)) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    ScreensFixtureT::SetUp();
    render.AttachTo(loop);
  }
  void TearDown() override {
    if (!render.isOpen()) return;
    ScreensFixtureT::TearDown();
    render.Close();
  }
  fw::Texture2DPtr Draw(const std::string& inName) {
    fw::Texture2DPtr picture = render.Frame();
    if (const char* keep = std::getenv("FROSTWAKE_KEEP_PICTURES"); keep && picture)
      picture->WritePNG(std::string(keep) + "/" + inName + "_" + std::to_string(width) + ".png");
    return picture;
  }
  // Share of the picture in a colour.
  template <class Pred>
  static float Share(const fw::Texture2D& inPicture, Pred inIs) {
    int n = 0;
    for (const fw::Color32& p : inPicture.pixels()) n += inIs(p) ? 1 : 0;
    return static_cast<float>(n) / static_cast<float>(inPicture.pixels().size());
  }
  static bool Night(fw::Color32 p) { return p.b > p.r + 15 && p.b < 90 && p.r < 40; }
  static bool Orange(fw::Color32 p) { return p.r > 200 && p.g > 100 && p.g < 170 && p.b < 60; }
  static bool Ice(fw::Color32 p) { return p.b > 190 && p.g > 140 && p.r > 80; }

  int width = 0, height = 0;
  testsupport::RenderFixture render;
};

TEST_P(ResultsRenderTest, EveryScreenDrawsOnTheNightBackdropWithItsButton) {
  SeasonAt(23);
  Open("PreRace");
  fw::Texture2DPtr preRace = Draw("prerace");
  ASSERT_NE(preRace, nullptr);
  ASSERT_EQ(preRace->width(), width);
  // At 1280 by 720, 0.3 means over 276480 pixels and 0.01 over 9216.
  EXPECT_GT(Share(*preRace, Night), 0.3f);
  EXPECT_GT(Share(*preRace, Orange), 0.01f);  // the Next button
  EXPECT_GT(Share(*preRace, Ice), 0.02f);     // the track's picture

  // The paints the hub deals the racers.
  for (int racer = 1; racer < 10; ++racer)
    VoMathEncryption::SetString(SkiMaterials::kBodyMatKey + std::to_string(racer), SkiMaterials::kBodyMatNames[racer]);
  VoStats::Instance()->GetIntStat(RaceSchedule::RacerPointsKey(0))->SetStat(132);
  VoStats::Instance()->GetIntStat(RaceSchedule::RacerPointsKey(4))->SetStat(140);
  FinishRace(false, 0, {2, 5, 3, 4, 1, 6, 7, 8, 9, 10});
  fw::Texture2DPtr results = Draw("results");
  EXPECT_GT(Share(*results, Night), 0.3f);
  EXPECT_GT(Share(*results, Orange), 0.01f);

  Click("Race/NextButton");
  Seconds(0.2);  // the cards in their new places
  fw::Texture2DPtr standings = Draw("standings");
  EXPECT_GT(Share(*standings, Night), 0.2f);
  EXPECT_GT(Share(*standings, Orange), 0.01f);

  // Index 23 is the last race, so the standings lead on to the season's result.
  Click("Leaderboard/NextButton");
  Seconds(0.35);  // the burst under way
  fw::Texture2DPtr season = Draw("season");
  EXPECT_GT(Share(*season, Orange), 0.01f);
}

// The sky and sea behind the menus move on their own while nothing on the screen is touched, and only
// the menu's own camera paints them: the track's preview keeps its picture.
TEST_P(ResultsRenderTest, TheBackdropMovesBehindAStillScreen) {
  SeasonAt(23);
  Open("PreRace");
  fw::Texture2DPtr before = Draw("backdrop_a");
  Seconds(2.0);
  fw::Texture2DPtr after = Draw("backdrop_b");
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  ASSERT_EQ(before->pixels().size(), after->pixels().size());
  // Counted in the screen's top strip and its bottom corners, away from every widget.
  int moved = 0, looked = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool top = y > height * 93 / 100, corner = y < height / 12 && x > width * 35 / 100 && x < width * 65 / 100;
      if (!top && !corner) continue;
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      const fw::Color32 a = before->pixels()[i], b = after->pixels()[i];
      ++looked;
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 2) ++moved;
    }
  ASSERT_GT(looked, 0);
  EXPECT_GT(static_cast<float>(moved) / static_cast<float>(looked), 0.05f);
  EXPECT_GT(Share(*after, Night), 0.3f);
  EXPECT_GT(Share(*after, Ice), 0.02f);  // the preview is still the track's, not the backdrop
}

// The second size is much wider, about 2.17 to 1 against 1.78 to 1, so the layout is drawn at both
// shapes.
INSTANTIATE_TEST_SUITE_P(Sizes, ResultsRenderTest, ::testing::Values(fw::Vector2{1280, 720}, fw::Vector2{2340, 1080}));

}  // namespace
}  // namespace frostwake
