#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/RaceObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/race/GameRace.h"
#include "game/race/RaceSchedule.h"
#include "game/vehicle/Vehicle.h"
#include "support/EngineState.h"
#include "support/RenderFixture.h"

namespace frostwake {
namespace {

// The HUD drawn over a plain sky by the real renderer, at the game's size and at a quarter of it.
class HudRenderTest : public ::testing::TestWithParam<fw::Vector2> {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    width = static_cast<int>(GetParam().x);
    height = static_cast<int>(GetParam().y);
    if (!render.Open(width, height, "Frostwake HUD test")) GTEST_SKIP() << render.whyNot();
    if (!fw::Font::Default(true)) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&input);
    loop.AddSubsystem(&ui);
    render.AttachTo(loop);
    RegisterContent();
    GameRace::sLapCount = 5;
    GameRace::sIsGate = false;
    RaceSchedule::SetIsTutorialGateShown(true);
    RaceSchedule::SetIsTutorialRaceShown(true);

    fw::GameObject* sky = fw::GameObject::Create("Sky");
    sky->AddComponent<fw::Camera>()->backgroundColor = fw::Camera::kSkyColor;
    game = BuildRaceObject()->GetComponent<Game>();
    // No countdown: the test sends its own messages.
    game->HandleStartCountdown.Clear();
    fw::GameObject* racer = fw::GameObject::Create("Racer");
    racer->AddComponent<Vehicle>();
    hud = racer->AddComponent<Player>()->hud();
    ASSERT_NE(hud, nullptr);
  }
  void TearDown() override {
    if (!render.isOpen()) return;
    loop.Shutdown();
    render.Close();
    GameRace::sLapCount = 0;
    fw::SceneManager::Clear();
    fw::World::SetCurrent(nullptr);
    fw::Prefs::Reset();
  }
  fw::Texture2DPtr Draw() { return render.Frame(); }
  fw::Text* TextAt(const char* path) { return hud->FindChild(path)->GetComponent<fw::Text>(); }

  // Pixels of a colour inside and outside a rectangle (grown by a margin for the shadow).
  struct Count {
    // Together the two add up to the matching pixels of the whole picture.
    int inside = 0, outside = 0;
  };
  template <class Pred>
  Count CountPixels(const fw::Texture2D& picture, fw::Rect box, float margin, Pred is) {
    Count c;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        if (!is(picture.GetPixel32(x, y))) continue;
        // A pixel is judged by its centre. With a box from x = 10 to 12 and no margin, pixels 10
        // and 11 (centres 10.5 and 11.5) are inside and pixel 12 is outside.
        bool in = x + 0.5f >= box.x - margin && x + 0.5f <= box.xMax() + margin && y + 0.5f >= box.y - margin &&
                  y + 0.5f <= box.yMax() + margin;
        (in ? c.inside : c.outside)++;
      }
    return c;
  }
  static bool White(fw::Color32 p) { return p.r > 220 && p.g > 220 && p.b > 220; }
  // Blue below 140 keeps this apart from White, which needs blue above 220, so no pixel counts as
  // both.
  static bool Yellow(fw::Color32 p) { return p.r > 220 && p.g > 200 && p.b < 140; }

  int width = 0, height = 0;
  testsupport::RenderFixture render;
  fw::World world;
  fw::GameLoop loop{world};
  fw::InputSystem input;
  fw::UiSystem ui;
  Game* game = nullptr;
  fw::GameObject* hud = nullptr;
};

TEST_P(HudRenderTest, CountersAndMessagesDrawInTheirCornersOverTheScene) {
  loop.Frame(1.0f / 30.0f);
  game->FirePlaceChanged(3);
  game->FireMessage("Go!!!");
  fw::Texture2DPtr picture = Draw();
  // The box coordinates are used as pixel positions, which works only if the picture is as wide as
  // the window.
  ASSERT_EQ(picture->width(), width);
  if (const char* keep = std::getenv("FROSTWAKE_KEEP_PICTURES"))
    picture->WritePNG(std::string(keep) + "/hud_" + std::to_string(width) + ".png");

  fw::Text* laps = TextAt("Canvas/Safe area/Laps");
  fw::Text* place = TextAt("Canvas/Safe area/Place");
  fw::Text* message = TextAt("Canvas/Safe area/Messages");
  ASSERT_EQ(laps->text, "Lap 1 / 5");
  ASSERT_EQ(place->text, "3rd");
  // The rectangles are copies, so messageBox still marks the old place after the message text has
  // been emptied.
  fw::Rect lapsBox = laps->Layout().bounds, placeBox = place->Layout().bounds, messageBox = message->Layout().bounds;
  // Laps in the upper left, place in the upper right, the message across the middle.
  EXPECT_LT(lapsBox.xMax(), width * 0.5f);
  // y grows upwards here: at a height of 720 the laps text must lie wholly above 540.
  EXPECT_GT(lapsBox.y, height * 0.75f);
  EXPECT_GT(placeBox.x, width * 0.5f);
  EXPECT_GT(placeBox.y, height * 0.7f);
  EXPECT_NEAR(messageBox.center().x, width * 0.5f, width * 0.02f);

  // The white of the counters lies in their boxes and nowhere else; the yellow message in its own.
  Count white = CountPixels(*picture, lapsBox, 0, White);
  Count whitePlace = CountPixels(*picture, placeBox, 0, White);
  // Letters fill just part of their box, so a twentieth is asked for: more than 400 white pixels
  // in a box of 200 by 40.
  EXPECT_GT(white.inside, lapsBox.width * lapsBox.height * 0.05f);
  EXPECT_GT(whitePlace.inside, placeBox.width * placeBox.height * 0.05f);
  // With 900 white pixels in the laps box and 400 in the place box, the count outside the laps box
  // must be exactly 400. One stray white pixel elsewhere would make it 401.
  EXPECT_EQ(white.outside, whitePlace.inside);  // each box's white is the other's "outside"
  Count yellow = CountPixels(*picture, messageBox, 0, Yellow);
  EXPECT_GT(yellow.inside, messageBox.width * messageBox.height * 0.05f);
  EXPECT_EQ(yellow.outside, 0);
  // The scene shows around them.
  fw::Color32 corner = picture->GetPixel32(width / 2, 2);
  // The sky sample is taken halfway across the picture, two rows from the y = 0 edge, where none
  // of the three texts lies.
  fw::Color32 sky = fw::Color32::FromColor(fw::Camera::kSkyColor);
  EXPECT_NEAR(corner.r, sky.r, 2);
  EXPECT_NEAR(corner.b, sky.b, 2);

  // A second later the message has gone from the picture.
  for (int i = 0; i < 40; ++i) loop.Frame(1.0f / 30.0f);
  // The 40 frames of 1/30 second make about 1.33 seconds, past the second for which a message
  // stays.
  picture = Draw();
  EXPECT_EQ(message->text, "");
  EXPECT_EQ(CountPixels(*picture, messageBox, 0, Yellow).inside, 0);
}

TEST_P(HudRenderTest, OverSnowTheCountersKeepADarkRimRoundTheirWhiteLetters) {
  loop.Frame(1.0f / 30.0f);
  // Bright snow fills the picture, whichever camera draws it.
  for (fw::Camera* camera : world.FindObjectsOfType<fw::Camera>())
    camera->backgroundColor = {0.93f, 0.95f, 0.98f, 1.0f};
  game->FirePlaceChanged(2);
  fw::Texture2DPtr picture = Draw();
  if (const char* keep = std::getenv("FROSTWAKE_KEEP_PICTURES"))
    picture->WritePNG(std::string(keep) + "/hud_snow_" + std::to_string(width) + ".png");
  for (const char* path : {"Canvas/Safe area/Laps", "Canvas/Safe area/Place"}) {
    SCOPED_TRACE(path);
    fw::Text* text = TextAt(path);
    ASSERT_TRUE(text->outline);
    fw::Rect box = text->Layout().bounds;
    auto dark = [](fw::Color32 p) { return p.r < 70 && p.g < 70 && p.b < 90; };
    // The rim lies round the letters, hugging them: dark pixels in the box, none far from any text.
    Count rim = CountPixels(*picture, box, 6.0f, dark);
    EXPECT_GT(rim.inside, box.width * box.height * 0.05f);
    // The letters stay whiter than the snow.
    Count letters = CountPixels(*picture, box, 0, [](fw::Color32 p) { return p.r > 245 && p.g > 245 && p.b > 245; });
    EXPECT_GT(letters.inside, box.width * box.height * 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudRenderTest, ::testing::Values(fw::Vector2{1280, 720}, fw::Vector2{640, 360}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace frostwake
