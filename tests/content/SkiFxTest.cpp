// A racer's visual object from the game's own templates: what each racer and race event starts, the
// follow and lean, the paint order and the death sequences.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/FxTemplates.h"
#include "content/SkiVisTemplates.h"
#include "content/SoundTemplates.h"
#include "content/VehicleTemplates.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Viewing.h"
#include "engine/scene/World.h"
#include "game/core/Game.h"
#include "game/core/VoSound.h"
#include "game/fx/Fx.h"
#include "game/fx/FxPool.h"
#include "game/fx/GameSounds.h"
#include "game/fx/Ski.h"
#include "game/fx/SkiAnimator.h"
#include "game/fx/SkiExhaust.h"
#include "game/fx/SkiFollow.h"
#include "game/fx/SkiFx.h"
#include "game/fx/SkiMaterials.h"
#include "game/fx/SkiVis.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/player/Player.h"
#include "game/util/VoMathFx.h"
#include "game/util/VoPool.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleVisLoader.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {
using fw::GameObject;
using fw::Quaternion;
using fw::Vector3;

// Holds one race scene for each test. Tests act by firing events on a Vehicle or on the Game, then
// look at the visual object, the sounds and the effect pool that react. Time passes only when a
// test calls Frames or Seconds, so anything checked straight after an event happened inside that
// event.
class SkiFxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    // Added here and not in Build, because the loop outlives a Restart and must not get the audio
    // system twice.
    loop.AddSubsystem(&audio);
    Build();
  }
  // A fresh race scene: the race object with its sounds and effect pool, and the water.
  void Build() {
    // A static, so a value left by an earlier test would carry over into this one.
    VoSound::sIsMute = false;
    RegisterSoundTemplates();
    RegisterSkiVisTemplates();
    RegisterFxTemplates();
    {
      fw::World::BuildScope scope(world);
      // The wreck tests measure their depth below the water from this height of 0.
      GameObject::Create("Ocean")->transform().SetPosition(Vector3(0, 0, 0));
      GameObject* race = GameObject::Create("Race");
      game = race->AddComponent<Game>();
      race->AddComponent<GameSounds>();
    }
    Frames(1);
  }
  // Lets one test run several cases, each from a new scene. Pointers to the previous case's
  // objects are dead afterwards, so every case has to make its racer again.
  void Restart() {
    world.DestroyAll();
    testsupport::ResetEngineState();
    Build();
  }
  void TearDown() override {
    // The objects go while their world is still the current one, and the static pointer is cleared
    // before the world member itself is destroyed.
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
  }
  // A fixed step of 1/30 s, from which the frame counts and times in the tests are worked out.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(1.0f / 30.0f);
  }
  // 0.6 s is 18 frames and 1.4 s is 42. Rounding keeps a product that lands just under a whole
  // number from losing a frame.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 30.0f))); }

  // A racer with its visual loader; returns the visual object its loader made.
  GameObject* Racer(bool inIsPlayer, Vehicle** outVehicle = nullptr) {
    // Both pointers live outside the scope below, because they are still needed after it closes
    // and a frame has run.
    VehicleVisLoader* loader = nullptr;
    Vehicle* vehicle = nullptr;
    {
      fw::World::BuildScope scope(world);
      GameObject* racer = GameObject::Create(inIsPlayer ? "Player" : "Racer");
      vehicle = racer->AddComponent<Vehicle>();
      if (inIsPlayer) racer->AddComponent<Player>();
      loader = racer->AddComponent<VehicleVisLoader>(kSkiVisualPath);
    }
    // The loader's visual is read only after this frame, so it must have been built by then.
    Frames(1);
    if (outVehicle) *outVehicle = vehicle;
    return loader->visual();
  }
  // The scene's shared source of that name. A racer's engine is a separate source, reached through
  // SkiFx::mEngineSource.
  fw::AudioSource* Sound(const char* inName) { return VoSound::sInstance->GetSource(inName); }
  VoPool* Pool() { return Fx::sInstance->GetComponent<FxPool>()->mPool; }

  // Must stay above loop, which is constructed from it: members are built in this order and
  // destroyed in reverse.
  fw::World world;
  fw::GameLoop loop{world};
  fw::AudioSystem audio;
  // Set again by each Build, so it must be read when needed and not copied across a Restart.
  Game* game = nullptr;
};

TEST_F(SkiFxTest, SettingTheRacerBuildsPaintsAndMountsTheSkin) {
  Vehicle* vehicle = nullptr;
  GameObject* visual = Racer(false, &vehicle);
  ASSERT_NE(visual, nullptr);
  EXPECT_EQ(visual->GetComponent<Ski>()->vehicle(), vehicle);
  ASSERT_NE(visual->FindChild("Vis/Ski/Body/Head"), nullptr);
  EXPECT_NEAR(visual->FindChild("Vis")->transform().localPosition().y, SkiVis::kSkinLift, 1e-5f);
  for (const char* part : {"Body", "Head", "LeftUpperArm", "LeftLowerArm", "LeftHand", "LeftUpperLeg", "LeftLowerLeg",
                           "LeftFoot", "LeftSki", "RightFoot", "RightHand", "RightLowerArm", "RightLowerLeg",
                           "RightSki", "RightUpperArm", "RightUpperLeg", "Rocket"}) {
    // A std::function, so that the lambda can call itself by name. It searches the whole subtree
    // because the parts hang under one another, as Head does under Body.
    std::function<bool(const fw::Transform&)> has = [&](const fw::Transform& t) {
      if (t.gameObject()->name() == part) return true;
      for (const fw::Transform* c : t.children())
        if (has(*c)) return true;
      return false;
    };
    EXPECT_TRUE(has(visual->FindChild("Vis/Ski")->transform())) << part;
  }
  // Painted: every mesh under "Ski", nothing else.
  fw::Material* paint = visual->GetComponent<SkiVis>()->material();
  ASSERT_NE(paint, nullptr);
  for (auto* r : visual->FindChild("Vis/Ski")->GetComponentsInChildren<fw::MeshRenderer>(true))
    if (r->gameObject()->name() != "Exhaust") {
      EXPECT_EQ(r->sharedMaterial(), paint) << r->gameObject()->name();
    }
  // The flame needs a material of its own: its texture offset is animated, and on the shared paint
  // that would slide the texture of the whole skin.
  EXPECT_NE(visual->FindChild("Vis/Ski/Body/Rocket/Exhaust")->GetComponent<fw::MeshRenderer>()->sharedMaterial(),
            paint);

  // The flame sits on the rocket, hidden; the boost effect rides there too; the turn is posed straight.
  GameObject* flame = visual->FindChild("Vis/Ski/Body/Rocket/Exhaust");
  EXPECT_FALSE(flame->activeSelf());
  EXPECT_NEAR(flame->transform().localPosition().z, SkiExhaust::kNozzleOffset, 1e-5f);
  EXPECT_NE(visual->FindChild("Vis/Ski/Body/Rocket/Boost"), nullptr);
  auto* animator = visual->FindChild("Vis/Ski")->GetComponent<fw::Animator>();
  EXPECT_EQ(animator->currentState(), "Turn");
  // The turn runs from 0 to 1 with full left and full right at the ends, so 0.5 is straight ahead.
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);

  // The shadow only while grounded.
  vehicle->FireIsGrounded(false);
  EXPECT_FALSE(visual->FindChild("Vis/Shadow")->activeSelf());
  vehicle->FireIsGrounded(true);
  EXPECT_TRUE(visual->FindChild("Vis/Shadow")->activeSelf());
}

TEST_F(SkiFxTest, RaceAndRacerEventsPlayTheirSounds) {
  // One row for each sound: the event is only a label for failures, while isPlayer chooses the
  // kind of racer, which decides between sounds such as "BoostPlayer" and "Boost".
  struct Case {
    const char* event;
    bool isPlayer;
    std::function<void(Vehicle&)> fire;
    const char* sound;
  };
  // The race events capture this and not the Game pointer, since Restart replaces the Game after
  // the table is made. The first row fires nothing: making the racer is already its event.
  const std::vector<Case> cases = {
      {"set vehicle", true, [](Vehicle&) {}, "Settle"},
      {"countdown", true, [this](Vehicle&) { game->FireStartCountdown(); }, "Rev"},
      {"race start: wind", true, [this](Vehicle&) { game->FireRaceStart(); }, "Wind"},
      {"race start: scrape", true, [this](Vehicle&) { game->FireRaceStart(); }, "Scrape"},
      {"boost, player", true, [](Vehicle& v) { v.FireRocketBoost(); }, "BoostPlayer"},
      {"boost, other", false, [](Vehicle& v) { v.FireRocketBoost(); }, "Boost"},
      {"hit", true, [](Vehicle& v) { v.FireHitVehicle(10.0f); }, "Damage"},
      {"death, other", false, [](Vehicle& v) { v.FireDeath(Vector3(0, 0, 30)); }, "Explosion"},
      {"finish, player", true, [this](Vehicle&) { game->FireLapsCompleted(); }, "Cooldown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    Restart();
    Vehicle* vehicle = nullptr;
    Racer(c.isPlayer, &vehicle);
    // Stopped first, so that a sound found playing was started by the event. "Settle" is exempt
    // because Racer has already started it, and stopping it would remove what is being checked.
    if (std::string(c.sound) != "Settle") VoSound::sInstance->Stop(c.sound);
    c.fire(*vehicle);
    EXPECT_TRUE(Sound(c.sound)->isPlaying()) << c.sound;
  }
}

TEST_F(SkiFxTest, RaceStartLightsTheFlameStartsTheWindAndTheEngine) {
  Vehicle* vehicle = nullptr;
  GameObject* visual = Racer(true, &vehicle);
  fw::ParticleSystem* windLeft = nullptr;
  std::vector<GameObject*> winds;
  // Both objects are called "Wind", so a search by name could not tell them apart. They are
  // collected in child order: the one at x -15 first, then the one at x 15.
  for (fw::Transform* child : visual->transform().children())
    if (child->gameObject()->name() == "Wind") winds.push_back(child->gameObject());
  ASSERT_EQ(winds.size(), 2u);
  EXPECT_TRUE(winds[0]->transform().localPosition() == Vector3(-15, 10, 20));
  EXPECT_TRUE(winds[1]->transform().localPosition() == Vector3(15, 10, 20));
  windLeft = winds[0]->GetComponent<fw::ParticleSystem>();
  EXPECT_FALSE(windLeft->isPlaying());

  GameObject* flame = visual->FindChild("Vis/Ski/Body/Rocket/Exhaust");
  // A racer fading in front of the camera gives each renderer its own copy of its material; the flame
  // animates whichever its renderer draws.
  flame->GetComponent<fw::MeshRenderer>()->material();
  game->FireRaceStart();
  // Read after material() was called and the race started, so this is the copy the renderer draws
  // with and not the template's.
  fw::Material* flameMat = flame->GetComponent<fw::MeshRenderer>()->sharedMaterial();
  EXPECT_TRUE(flame->activeSelf());
  EXPECT_FLOAT_EQ(flameMat->mainTextureOffset().y, -1.0f);
  // Two frames are 0.067 s, about half of the 0.125 s slide, so the offset has to be strictly
  // between -1 and 0. The three frames after that bring it to 0.167 s, past the end.
  Frames(2);
  EXPECT_GT(flameMat->mainTextureOffset().y, -1.0f);
  EXPECT_LT(flameMat->mainTextureOffset().y, 0.0f);
  Frames(3);
  EXPECT_FLOAT_EQ(flameMat->mainTextureOffset().y, 0.0f) << "in place after 0.125 s";
  EXPECT_TRUE(windLeft->isPlaying());
  EXPECT_FLOAT_EQ(Sound("Wind")->pitch(), 1.5f);
  // The shared source now hangs under the player's visual, so the local positions set by turning
  // are relative to the racer.
  EXPECT_EQ(Sound("Wind")->transform().parent(), &visual->transform());

  auto* fx = visual->GetComponent<SkiFx>();
  ASSERT_NE(fx->mEngineSource, nullptr);
  EXPECT_NE(fx->mEngineSource, Sound("Engine")) << "its own engine";
  // With the five frames above this makes 23 frames, about 0.77 s from the start. The test leaves
  // open when within that time the engine sets in.
  Seconds(0.6f);
  EXPECT_TRUE(fx->mEngineSource->isPlaying());

  // Turning moves wind and scrape to the outside and sets the scrape's volume.
  vehicle->FireTurn(0.5f);
  // The sign is reversed: a turn of 0.5 puts the source at x -0.5.
  EXPECT_TRUE(Sound("Scrape")->transform().localPosition() == Vector3(-0.5f, 1, 0));
  EXPECT_NEAR(Sound("Scrape")->volume(), VoMathFx::Hermite(0.05f, 0.15f, 0.5f), 1e-5f);
  vehicle->FireHitVehicle(10.0f);
  EXPECT_NEAR(Sound("Damage")->pitch(), 0.45f, 1e-5f);

  // The player's finish: engine off, the flame slides away and goes.
  game->FireLapsCompleted();
  EXPECT_FALSE(fx->mEngineSource->isPlaying());
  // The slide out is slower than the slide in. The flame is still there after 15 frames (0.5 s)
  // and gone after 33 (1.1 s).
  Seconds(0.5f);
  EXPECT_TRUE(flame->activeSelf());
  Seconds(0.6f);
  EXPECT_FALSE(flame->activeSelf());
  // The offset ends at -1, the same value a race start sets out from.
  EXPECT_FLOAT_EQ(flameMat->mainTextureOffset().y, -1.0f);
}

TEST_F(SkiFxTest, EachBoostBurstsTenParticlesAndRaisesTheWindPitch) {
  Vehicle* vehicle = nullptr;
  GameObject* visual = Racer(true, &vehicle);
  auto* boost = visual->FindChild("Vis/Ski/Body/Rocket/Boost")->GetComponent<fw::ParticleSystem>();
  // The player's first rocket stage fires with the start, just before the wind sets off at 1.5.
  game->FireRaceStart();
  EXPECT_EQ(boost->particleCount(), SkiFx::kBoostParticleCount);
  // The counter already reads 2 after a single boost, so it runs one ahead of the boosts fired.
  EXPECT_EQ(visual->GetComponent<SkiFx>()->mBoostCount, 2);
  for (int i = 0; i < 2; ++i) {
    Frames(2);
    vehicle->FireRocketBoost();
    // An exact count: if particles of the previous burst stayed alive beside the new ones, it
    // would be higher than one burst.
    EXPECT_EQ(boost->particleCount(), SkiFx::kBoostParticleCount) << "a fresh burst";
  }
  // The start sets 1.5 after its own boost, so only the two boosts in the loop count: 1.5 to 2.5,
  // or 0.5 for each.
  EXPECT_FLOAT_EQ(Sound("Wind")->pitch(), 2.5f) << "after three boosts";
  EXPECT_TRUE(Sound("Wind")->isPlaying());
}

// The viewer is held for the whole test, because without one the animator would keep its old pose,
// as the next test shows.
TEST_F(SkiFxTest, FollowLeansIntoTheTurnAndPosesTheTurnAnimation) {
  const fw::Viewing::Viewer looking;  // the pose is drawn
  // The turn is limited to -1..1. The lean is 35 degrees times that, and the pose is half of one
  // plus that. A turn of 0.5 gives 17.5 degrees and 0.75; a turn of 2 counts as 1 and gives 35
  // degrees and 1.0.
  struct Case {
    float turn;
    float yaw;   // degrees of lean
    float pose;  // "Turn" position
  };
  for (const Case& c :
       std::vector<Case>{{0.0f, 0.0f, 0.5f}, {0.5f, 17.5f, 0.75f}, {2.0f, 35.0f, 1.0f}, {-2.0f, -35.0f, 0.0f}}) {
    SCOPED_TRACE(c.turn);
    Restart();
    Vehicle* vehicle = nullptr;
    GameObject* visual = Racer(false, &vehicle);
    vehicle->FireTurn(c.turn);
    const Vector3 at(3, 1, 7);
    // Ninety frames are 3 s, enough for the smoothed lean and pose to settle. The transform event
    // is sent again each frame because the follow moves only when it arrives.
    for (int i = 0; i < 90; ++i) {
      vehicle->FireTransformUpdated(at, Quaternion::identity());
      Frames(1);
    }
    EXPECT_TRUE(visual->transform().position() == at);
    // Compared as the angle between two rotations, so it makes no difference whether a lean is
    // read back as -35 or 325 degrees.
    EXPECT_NEAR(Quaternion::Angle(visual->transform().rotation(), Quaternion::Euler(0, c.yaw, 0)), 0.0f, 0.1f);
    EXPECT_NEAR(visual->GetComponent<SkiAnimator>()->mT, c.pose, 1e-3f);
    EXPECT_NEAR(visual->FindChild("Vis/Ski")->GetComponent<fw::Animator>()->normalizedTime(), c.pose, 1e-3f);

    // Not a number: lean and pose stay as they were.
    vehicle->FireTurn(std::nanf(""));
    // Arithmetic on a NaN gives NaN, so one let into the smoothing would stay there, and the
    // checks below would fail, as a comparison with NaN is false.
    for (int i = 0; i < 30; ++i) {
      vehicle->FireTransformUpdated(at, Quaternion::identity());
      Frames(1);
    }
    EXPECT_NEAR(Quaternion::Angle(visual->transform().rotation(), Quaternion::Euler(0, c.yaw, 0)), 0.0f, 0.1f);
    EXPECT_NEAR(visual->GetComponent<SkiAnimator>()->mT, c.pose, 1e-3f);
  }
}

TEST_F(SkiFxTest, WithNobodyLookingTheTurnIsPosedOnlyOnceSomeoneDoes) {
  Vehicle* vehicle = nullptr;
  GameObject* visual = Racer(false, &vehicle);
  auto* animator = visual->FindChild("Vis/Ski")->GetComponent<fw::Animator>();
  vehicle->FireTurn(2.0f);
  Frames(90);
  // The smoothed turn advances with nobody looking, and only the animator is left alone. That is
  // why a single frame is enough to pose it once the viewer exists.
  EXPECT_NEAR(visual->GetComponent<SkiAnimator>()->mT, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
  const fw::Viewing::Viewer looking;
  Frames(1);
  EXPECT_NEAR(animator->normalizedTime(), 1.0f, 1e-3f);
}

TEST_F(SkiFxTest, TheOrientationIsSmoothedAndDeathStopsTheFollow) {
  Vehicle* vehicle = nullptr;
  GameObject* visual = Racer(false, &vehicle);
  vehicle->FireTransformUpdated(Vector3::zero(), Quaternion::identity());
  vehicle->FireTransformUpdated(Vector3(1, 0, 0), Quaternion::Euler(0, 90, 0));
  // No frame runs between the two updates, so deltaTime is still the 1/30 s of the last frame. The
  // factor is 20/30, which takes the rotation 60 of the 90 degrees.
  const float turned = Quaternion::Angle(Quaternion::identity(), visual->transform().rotation());
  EXPECT_NEAR(turned, 90.0f * 20.0f / 30.0f, 0.5f) << "a slerp by deltaTime x 20";
  vehicle->FireDeath(Vector3::zero());
  vehicle->FireTransformUpdated(Vector3(50, 0, 0), Quaternion::identity());
  // The position is taken over at once, without smoothing, so (1, 0, 0) is from the update before
  // the death. The one to x 50 was ignored.
  EXPECT_TRUE(visual->transform().position() == Vector3(1, 0, 0));
  EXPECT_FALSE(visual->FindChild("Vis")->activeSelf()) << "the burnt-out skin is hidden";
}

TEST_F(SkiFxTest, ComputerRacersArePaintedInCreationOrderFromRacerOne) {
  VoMathEncryption::SetString("RacerBodyMat0", "Purple");
  // The materials are settled before any racer is made, so each can be compared with the one its
  // racer took on creation.
  SkiMaterials::SetRandomRacerMats();
  GameObject* player = Racer(true);
  std::vector<GameObject*> others;
  for (int i = 0; i < 3; ++i) others.push_back(Racer(false));
  EXPECT_EQ(player->GetComponent<SkiVis>()->material(), SkiMaterials::GetRacerBodyMat(0));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(others[i]->GetComponent<SkiVis>()->material(), SkiMaterials::GetRacerBodyMat(i + 1)) << i;
  EXPECT_NE(SkiMaterials::GetRacerBodyMat(3), SkiMaterials::GetRacerBodyMat(1));
  // Starts at 1 and moves on once for each of the three computer racers. The player, though made
  // first, uses racer 0's material and does not advance it.
  EXPECT_EQ(SkiVis::sIndex, 4);
  // The scene ends: the next race starts again at racer 1.
  world.DestroyAll();
  EXPECT_EQ(SkiVis::sIndex, 1);
}

TEST_F(SkiFxTest, AComputerRacersExplosionPlaysAtOnceAndGoesBackAfterOneAndAHalfSeconds) {
  Vehicle* vehicle = nullptr;
  Racer(false, &vehicle);
  vehicle->FireDeath(Vector3(0, 0, 30));
  // Asserted, because the next line takes the first active object and needs one to be there.
  ASSERT_EQ(Pool()->GetActiveCount("Explosion"), 1);
  GameObject* explosion = Pool()->GetActiveObject(0, "Explosion");
  EXPECT_TRUE(explosion->activeSelf());
  EXPECT_TRUE(explosion->GetComponent<fw::ParticleSystem>()->isPlaying());
  // No frame has run since the death, so these particles can only come from advancing the effect
  // as it starts.
  EXPECT_GT(explosion->GetComponent<fw::ParticleSystem>()->particleCount(), 0) << "advanced 0.1 s";
  // Smoke and damage effects belong to the player's longer wreck; a computer racer gets the
  // explosion alone.
  EXPECT_EQ(Pool()->GetActiveCount("Smoke"), 0);
  EXPECT_EQ(Pool()->GetActiveCount("Damage"), 0);
  // 42 frames are 1.4 s and the next six make it 1.6 s, one on each side of the 1.5 s. The object
  // is only deactivated on its return, so the pointer can still be used.
  Seconds(1.4f);
  EXPECT_EQ(Pool()->GetActiveCount("Explosion"), 1);
  Seconds(0.2f);
  EXPECT_EQ(Pool()->GetActiveCount("Explosion"), 0);
  EXPECT_FALSE(explosion->activeSelf());
  EXPECT_FALSE(Sound("Splash")->isPlaying());
}

TEST_F(SkiFxTest, ThePlayersWreckSplashesOnceAndExplodesAtOnceBelowTheWater) {
  Vehicle* vehicle = nullptr;
  GameObject* visual = Racer(true, &vehicle);
  // Starts the wind and the scrape, so that finding them silent after the death means something.
  game->FireRaceStart();
  vehicle->FireDeath(Vector3(0, -10, 20));
  auto* fx = visual->GetComponent<SkiFx>();
  ASSERT_NE(fx->mSmokePS, nullptr);
  EXPECT_TRUE(fx->mSmokePS->isPlaying());
  EXPECT_FALSE(Sound("Wind")->isPlaying());
  EXPECT_FALSE(Sound("Scrape")->isPlaying());
  EXPECT_FALSE(fx->mEngineSource->isPlaying());

  // The wreck is 9 below the water (one unit above it counts): more than 5 down.
  vehicle->FireTransformUpdated(Vector3(4, -10, 2), Quaternion::identity());
  // Still no frame since the death: this one transform update sets off the splash and the
  // explosion.
  EXPECT_TRUE(fx->mIsWaterEmit);
  EXPECT_TRUE(fx->mWaterPS->isPlaying());
  // The splash takes x and z from the wreck but not its height: the wreck is at -10, the splash at
  // -5 and the ring one unit higher.
  EXPECT_TRUE(fx->mWaterPS->transform().position() == Vector3(4, -5, 2));
  EXPECT_TRUE(fx->mWaterRingPS->transform().position() == Vector3(4, -4, 2));
  EXPECT_TRUE(Sound("Splash")->isPlaying());
  // Asks about emission and not playing, since particles already in the air may live on.
  EXPECT_FALSE(fx->mSmokePS->isEmitting());
  EXPECT_TRUE(fx->mIsExplosionEmit) << "at once, before a second has passed";
  EXPECT_TRUE(fx->mExplosionPS->isPlaying());
  EXPECT_TRUE(Sound("Explosion")->isPlaying());

  // Once only.
  VoSound::sInstance->Stop("Splash");
  // The splash was stopped by hand, so a second one from any of these ten deeper updates would be
  // heard.
  for (int i = 0; i < 10; ++i) {
    vehicle->FireTransformUpdated(Vector3(4, -12, 2), Quaternion::identity());
    Frames(1);
  }
  EXPECT_FALSE(Sound("Splash")->isPlaying());
  EXPECT_TRUE(fx->mIsDamageEmit);
}

TEST_F(SkiFxTest, ThePlayersWreckAboveTheWaterExplodesAfterOneSecond) {
  Vehicle* vehicle = nullptr;
  GameObject* visual = Racer(true, &vehicle);
  vehicle->FireDeath(Vector3(0, 0, 20));
  auto* fx = visual->GetComponent<SkiFx>();
  // Counts the steps and also moves the wreck, which travels 0.5 along z with each one.
  int frames = 0;
  auto step = [&] {
    vehicle->FireTransformUpdated(Vector3(0, 2, frames * 0.5f), Quaternion::identity());
    Frames(1);
    ++frames;
  };
  // Four steps are 0.133 s, just past 0.1 s. The fourth update was sent while frames was 3, so the
  // smoke is at z 1.5, and at y 2 + 1.
  for (int i = 0; i < 4; ++i) step();
  EXPECT_TRUE(fx->mIsDamageEmit) << "after 0.1 s";
  EXPECT_TRUE(fx->mDamagePS->isPlaying());
  EXPECT_TRUE(fx->mSmokePS->transform().position() == Vector3(0, 3, 1.5f)) << "one unit above the wreck";
  while (frames < 29) step();
  // 29 steps are 0.967 s, still short of a second. Two more make 1.033 s: thirty would land on the
  // limit itself, where the rounding of the summed steps could decide either way.
  EXPECT_FALSE(fx->mIsExplosionEmit);
  step();
  step();
  EXPECT_TRUE(fx->mIsExplosionEmit);
  EXPECT_TRUE(fx->mExplosionPS->isPlaying());
  EXPECT_FALSE(fx->mIsWaterEmit);
}

}  // namespace
}  // namespace frostwake
