// What a player sees of a crash: the racer is thrown onto the ice, the rag-doll takes its place in the
// picture, breaks up, and the camera keeps it in view. Frames are kept in the build folder.
#include <gtest/gtest.h>

#include <filesystem>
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
#include "engine/scene/World.h"
#include "game/fx/SkiWreck.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/player/Player.h"
#include "game/race/GameRace.h"
#include "game/race/Loader.h"
#include "game/race/RaceSchedule.h"
#include "game/race/SpawnRacers.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleDamage.h"
#include "game/vehicle/VehicleVisLoader.h"
#include "game/vehicle/Wreck.h"
#include "support/RaceFrameFixture.h"

namespace frostwake {
namespace {

constexpr int kWidth = 640, kHeight = 360;

class WreckFrameTest : public testsupport::RaceFrameFixture {
 protected:
  WreckFrameTest() : RaceFrameFixture(kWidth, kHeight) {}

  // Magenta pixels in the frame, which is kept as inName.png.
  int CaptureMarkers(const std::string& inName) {
    fw::Texture2DPtr frame = mRender.renderer()->CaptureScreen();
    const std::filesystem::path folder = std::filesystem::path(FROSTWAKE_BUILD_DIR) / "frames";
    std::filesystem::create_directories(folder);
    frame->WritePNG((folder / (inName + ".png")).string());
    int count = 0;
    for (int y = 0; y < frame->height(); ++y)
      for (int x = 0; x < frame->width(); ++x) count += IsMarker(frame->GetPixel32(x, y)) ? 1 : 0;
    return count;
  }
};

TEST_F(WreckFrameTest, TheCrashedSkierTumblesApartInViewOfTheCamera) {
  // The player wears the marker, so the wreck's pixels can be counted.
  ASSERT_TRUE(PaintPlayerWithMarker());
  RunRace("Oval", 6.0f);
  Player* player = mWorld.FindObjectOfType<Player>();
  ASSERT_NE(player, nullptr);
  Vehicle* vehicle = player->GetComponent<Vehicle>();
  SkiWreck* skiWreck = player->GetComponent<VehicleVisLoader>()->visual()->GetComponent<SkiWreck>();
  ASSERT_NE(skiWreck->mWreck, nullptr);
  EXPECT_GT(CaptureMarkers("wreck-0-racing"), 50);

  // Thrown forward and down onto the ice, harder than the racer was going.
  fw::Vector3 velocity;
  vehicle->RequestVelocity(velocity);
  velocity += vehicle->transform().forward() * 30.0f - vehicle->transform().up() * 4.0f;
  vehicle->GetComponent<VehicleDamage>()->Death(velocity);
  const float diedAt = fw::Time::time();

  int brokenAt = -1;
  const int joints = mPhysics.jointCount();
  for (int shot = 1; shot <= 4; ++shot) {
    RunUntil(diedAt + 0.25f * static_cast<float>(shot));
    const int markers = CaptureMarkers("wreck-" + std::to_string(shot));
    // The wreck wears the player's paint and stays in the picture.
    EXPECT_GT(markers, 30) << "shot " << shot;
    if (brokenAt < 0 && mPhysics.jointCount() < joints) brokenAt = shot;
  }
  EXPECT_GT(brokenAt, 0) << "no joint broke in the crash";
}

}  // namespace
}  // namespace frostwake
