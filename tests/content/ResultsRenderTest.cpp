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

  Click("Leaderboard/NextButton");
  Seconds(0.35);  // the burst under way
  fw::Texture2DPtr season = Draw("season");
  EXPECT_GT(Share(*season, Orange), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResultsRenderTest, ::testing::Values(fw::Vector2{1280, 720}, fw::Vector2{2340, 1080}));

}  // namespace
}  // namespace frostwake
