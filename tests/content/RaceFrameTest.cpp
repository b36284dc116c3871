// What a player sees of a race: the camera rig behind the player's racer, the racer low in the middle
// of the picture. Runs the real track scene with the content's templates and looks at the frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "content/SkiVisTemplates.h"
#include "content/tracks/TrackLoader.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/fx/Ski.h"
#include "game/fx/SkiMaterials.h"
#include "game/fx/SkiVis.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/race/GameRace.h"
#include "game/race/Loader.h"
#include "game/race/RaceSchedule.h"
#include "game/race/SpawnRacers.h"
#include "game/vehicle/Vehicle.h"
#include "support/RaceFrameFixture.h"

namespace frostwake {
namespace {

constexpr int kWidth = 320, kHeight = 180;

class RaceFrameTest : public testsupport::RaceFrameFixture {
 protected:
  RaceFrameTest() : RaceFrameFixture(kWidth, kHeight) {}

  fw::GameObject* PlayerRacer() const {
    for (Player* p : mWorld.FindObjectsOfType<Player>()) return p->gameObject();
    return nullptr;
  }
};

TEST_F(RaceFrameTest, PlayersRacerSitsLowInTheMiddleOfTheRaceFrame) {
  ASSERT_TRUE(PaintPlayerWithMarker());

  RunRace("Oval", 5.0f);
  fw::GameObject* racer = PlayerRacer();
  ASSERT_NE(racer, nullptr);
  fw::Camera* camera = fw::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject()->tag(), "MainCamera");
  EXPECT_NE(camera->transform().parent()->gameObject()->GetComponent<PlayerCamera>(), nullptr);

  fw::Texture2DPtr frame = mRender.renderer()->CaptureScreen();
  ASSERT_EQ(frame->width(), kWidth);
  double sx = 0, sy = 0;
  int count = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (IsMarker(frame->GetPixel32(x, y))) {
        sx += x;
        sy += y;
        ++count;
      }
  // The skier is a clear figure, neither a speck nor filling the screen.
  ASSERT_GT(count, kWidth * kHeight / 400) << "the player's racer is not in the picture";
  EXPECT_LT(count, kWidth * kHeight / 6);
  const double cx = sx / count / kWidth, cy = sy / count / kHeight;  // rows from the bottom
  SCOPED_TRACE("racer at " + std::to_string(cx) + ", " + std::to_string(cy) + " of the frame");
  EXPECT_GT(cx, 0.4);
  EXPECT_LT(cx, 0.6);
  EXPECT_GT(cy, 0.2);
  EXPECT_LT(cy, 0.5);
  // The camera stands behind and above the racer and looks the way it goes.
  const fw::Vector3 toRacer = racer->transform().position() - camera->transform().position();
  EXPECT_GT(fw::Vector3::Dot(toRacer, racer->transform().forward()), 5.0f);
  EXPECT_GT(fw::Vector3::Dot(camera->transform().forward(), racer->transform().forward()), 0.9f);
}

TEST_F(RaceFrameTest, TenRacersWearTenDifferentPaintsThePlayerItsOwn) {
  // As the hub leaves them: the player's pick, the nine others dealt.
  VoMathEncryption::SetString("RacerBodyMat0", "Red");
  SkiMaterials::SetRandomRacerMats();
  RunRace("Oval", 1.0f);
  bool used[SkiPaints::kCount] = {};
  int racers = 0;
  for (SkiVis* vis : mWorld.FindObjectsOfType<SkiVis>()) {
    Vehicle* vehicle = vis->GetComponent<Ski>()->vehicle();
    ASSERT_NE(vehicle, nullptr);
    int paint = -1;
    for (int i = 0; i < SkiPaints::kCount; ++i)
      if (vis->material() == SkiMaterials::GetBodyMat(i)) paint = i;
    ASSERT_GE(paint, 0);
    EXPECT_FALSE(used[paint]) << SkiPaints::kNames[paint] << " twice";
    used[paint] = true;
    if (vehicle->GetComponent<Player>()) {
      EXPECT_STREQ(SkiPaints::kNames[paint], "Red");
    }
    ++racers;
  }
  EXPECT_EQ(racers, 10);
}

}  // namespace
}  // namespace frostwake
