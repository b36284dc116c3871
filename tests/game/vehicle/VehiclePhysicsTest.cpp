/*
 * Drives VehiclePhysics in a running physics world and checks grounding, thrust, drag, traction,
 * turning, braking, ice, triggers and collisions. The fixture registers the physics with the game
 * loop, and its helpers build a flat track and a racer whose hub events are recorded. A test
 * places the racer, often runs one step so that it finds the ground, then sets a velocity or fires
 * hub events and steps on in exact fixed steps. The expected numbers follow from a step of 0.02 s,
 * a fall of 40 per second squared and a drag of 0.01137 x speed squared at mass 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/Game.h"
#include "game/track/Track.h"
#include "game/track/VoMeshSmoothCollider.h"
#include "game/vehicle/ItemTrigger.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleDamage.h"
#include "game/vehicle/VehiclePhysics.h"

namespace frostwake {
namespace {

using fw::Vector3;

// A flat grid in the y = 0 plane, x across [-inWidth/2, inWidth/2] (u 0..1), z along [0, inLength] (v 0..1),
// faces up.
fw::MeshPtr FlatGrid(float inWidth, float inLength, int inCols, int inRows) {
  auto mesh = std::make_shared<fw::Mesh>();
  for (int r = 0; r <= inRows; ++r)
    for (int c = 0; c <= inCols; ++c) {
      float u = static_cast<float>(c) / inCols, v = static_cast<float>(r) / inRows;
      mesh->vertices.emplace_back((u - 0.5f) * inWidth, 0.0f, v * inLength);
      mesh->uv.emplace_back(u, v);
    }
  for (int r = 0; r < inRows; ++r)
    for (int c = 0; c < inCols; ++c) {
      // A row holds inCols + 1 vertices. With 4 columns, the first cell of the second row has bl =
      // 5, br = 6, fl = 10 and fr = 11.
      int bl = r * (inCols + 1) + c, br = bl + 1, fl = bl + inCols + 1, fr = fl + 1;
      // The order of the corners decides the side a triangle faces; reversed, the normals computed
      // below would point down.
      for (int i : {bl, fl, fr, bl, fr, br}) mesh->triangles.push_back(i);
    }
  mesh->RecalculateNormals();
  mesh->MarkChanged();
  return mesh;
}

// One quad standing across the z axis at inZ, facing -z (towards a racer coming along +z) or +z.
fw::MeshPtr Sheet(float inZ, bool inFacingRacer) {
  auto mesh = std::make_shared<fw::Mesh>();
  mesh->vertices = {{-5, -5, inZ}, {-5, 5, inZ}, {5, 5, inZ}, {5, -5, inZ}};
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // Same four corners, with two swapped in each triangle to turn the face around.
  mesh->triangles = inFacingRacer ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2};
  mesh->RecalculateNormals();
  mesh->MarkChanged();
  return mesh;
}

class VehiclePhysicsTest : public ::testing::Test {
 protected:
  VehiclePhysicsTest() : mLoop(mWorld) {
    fw::World::SetCurrent(&mWorld);
    // The settings are static, so a layer pair ignored by one test would stay ignored in the next;
    // they are reset before and after.
    fw::Physics::ResetSettings();
    // From here on each Frame of the loop also advances the physics.
    mLoop.AddSubsystem(&mPhysics);
  }
  ~VehiclePhysicsTest() override {
    mWorld.DestroyAll();
    fw::Physics::ResetSettings();
    fw::World::SetCurrent(nullptr);
  }

  // A track piece 40 wide and inLength long with a smooth surface, on the ground layer.
  Track* MakeFlatTrack(float inLength = 400.0f) {
    auto* go = fw::GameObject::Create("Piece");
    go->SetLayer(fw::Layers::kGround);
    auto* track = go->AddComponent<Track>();
    // Collider and smooth surface are built from the same mesh, so a triangle hit on one means the
    // same triangle on the other.
    auto mesh = FlatGrid(40.0f, inLength, 4, 40);
    go->AddComponent<fw::MeshCollider>()->SetSharedMesh(mesh);
    mSurface = go->AddComponent<VoMeshSmoothCollider>();
    mSurface->Init(*mesh);
    return track;
  }

  // The racer as the template builds it, minus the parts this test does not need.
  void MakeRacer(const Vector3& inPos, float inMass = 1.0f) {
    // Replaces the pointers to any earlier racer but keeps the recorded events; a test that builds
    // several destroys the old one first.
    mRacer = fw::GameObject::Create("Racer");
    mRacer->SetLayer(fw::Layers::kVehicle);
    mRacer->transform().SetPosition(inPos);
    mHub = mRacer->AddComponent<Vehicle>();
    mBody = mRacer->AddComponent<fw::Rigidbody>();
    mBody->SetMass(inMass);
    // VehiclePhysics applies its own fall, so the engine's gravity would come on top of it.
    mBody->SetUseGravity(false);
    // Contacts must not spin the racer; its heading comes from VehiclePhysics.
    mBody->SetFreezeRotation(true);
    mBody->SetSleepingAllowed(false);
    // Leaves the drag of VehiclePhysics as the only one, which the worked speeds below rely on.
    mBody->SetDrag(0.0f);
    // The sphere's lowest point is 0.8 - 0.5 = 0.3 above the racer's origin, so a racer lying at y
    // = 0 does not touch the flat track with it.
    mRacer->AddComponent<fw::SphereCollider>(0.5f, Vector3(0, 0.8f, 0));
    mVp = mRacer->AddComponent<VehiclePhysics>();
    mHub->HandleIsGrounded.Add(mHub, [this](bool g) { mGroundedEvents.push_back(g); });
    mHub->HandleHitIce.Add(mHub, [this](Vector3) { ++mIceHits; });
    mHub->HandleEnterItemTrigger.Add(mHub, [this](ItemTrigger* t) { mEntered.push_back(t); });
    mHub->HandleExitItemTrigger.Add(mHub, [this](ItemTrigger* t) { mExited.push_back(t); });
  }
  // Physics steps of exactly one fixed step each.
  void Steps(int inCount) {
    // A frame exactly as long as the fixed step gives one physics step, with no remainder carried
    // over.
    for (int i = 0; i < inCount; ++i) mLoop.Frame(fw::Time::fixedDeltaTime());
  }
  float Speed() {
    // Stays at -1 if nobody answers, which no real speed can be.
    float s = -1.0f;
    mHub->RequestSpeed(s);
    return s;
  }

  fw::World mWorld;
  fw::GameLoop mLoop;
  fw::PhysicsWorld mPhysics;
  VoMeshSmoothCollider* mSurface = nullptr;
  fw::GameObject* mRacer = nullptr;
  Vehicle* mHub = nullptr;
  fw::Rigidbody* mBody = nullptr;
  VehiclePhysics* mVp = nullptr;
  std::vector<bool> mGroundedEvents;
  int mIceHits = 0;
  std::vector<ItemTrigger*> mEntered, mExited;
};

TEST(VehiclePhysicsSetupTest, TurnRateAndTractionCurves) {
  VehiclePhysics::Setup setup;
  struct Case {
    float speed, turn, traction;
  };
  // Both curves are flat up to 150, straight from there to 375 and flat after. 262.5 is half way:
  // 225 between 300 and 150, and 0.6 between 0.25 and 0.95.
  for (Case c : {Case{0, 300, 0.25f}, Case{100, 300, 0.25f}, Case{150, 300, 0.25f}, Case{262.5f, 225, 0.6f},
                 Case{375, 150, 0.95f}, Case{500, 150, 0.95f}}) {
    EXPECT_NEAR(setup.GetTurnAngle(c.speed), c.turn, 1e-3f) << c.speed;
    EXPECT_NEAR(setup.GetTraction(c.speed), c.traction, 1e-5f) << c.speed;
  }
}

TEST_F(VehiclePhysicsTest, TurnInputIsClampedAndSettingsReachThePhysics) {
  MakeRacer(Vector3(0, 10, 0));
  // No step runs in this test, so the hub's events must reach VehiclePhysics as soon as it has
  // been added.
  mHub->FireTurn(2.0f);
  EXPECT_EQ(mVp->mTurnInput, 1.0f);
  mHub->FireTurn(-3.0f);
  EXPECT_EQ(mVp->mTurnInput, -1.0f);
  mHub->FireSetThrust(123.0f);
  EXPECT_EQ(mVp->mThrust, 123.0f);
  mHub->FireSetArea(0.5f);
  EXPECT_EQ(mVp->mArea, 0.5f);
  mHub->FireSetMass(3.0f);
  // Mass is kept in the body, not in VehiclePhysics.
  EXPECT_EQ(mBody->mass(), 3.0f);
  VehiclePhysics::Setup setup;
  setup.mTurnAngleMin = 10.0f;
  mHub->FireSetup(setup);
  EXPECT_EQ(mVp->mSetup.mTurnAngleMin, 10.0f);
}

TEST_F(VehiclePhysicsTest, GroundedRacerIsLaidOntoTheSurfaceAndDrivesUnderThrust) {
  MakeFlatTrack(4000.0f);
  // The static list may be null when no track is registered.
  Track* piece = Track::sTracks ? (*Track::sTracks)[0] : nullptr;
  MakeRacer(Vector3(2.0f, 0.3f, 10.0f));
  mHub->FireSetThrust(350.0f);
  Steps(1);
  EXPECT_EQ(mGroundedEvents, (std::vector<bool>{true}));  // the first grounded step counts as a landing
  VehiclePhysics::GroundInfo* a = nullptr;
  VehiclePhysics::GroundInfo* b = nullptr;
  mHub->RequestGroundInfo(a);
  mHub->RequestGroundInfo(b);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);  // the live record, not a copy
  EXPECT_TRUE(a->mIsGrounded);
  EXPECT_EQ(a->mCollider, mSurface);
  EXPECT_EQ(a->mTrack, piece);
  // x = 2 on a piece 40 wide is 2 / 40 + 0.5 = 0.55.
  EXPECT_NEAR(a->mUV.x, 0.55f, 1e-3f);
  EXPECT_NEAR(a->mUV.y, 10.0f / 4000.0f, 1e-4f);

  Steps(5 * 50);
  // Five seconds on the ground add no event; only a change is reported.
  EXPECT_EQ(mGroundedEvents, (std::vector<bool>{true}));
  EXPECT_NEAR(mBody->position().y, 0.0f, 0.05f);
  EXPECT_NEAR(mBody->position().x, 2.0f, 0.05f);
  Vector3 vel;
  mHub->RequestVelocity(vel);
  EXPECT_GT(vel.z, 150.0f);
  EXPECT_NEAR(Speed(), vel.magnitude(), 2.0f);
  bool grounded = false;
  mHub->RequestIsGrounded(grounded);
  EXPECT_TRUE(grounded);
  // Without turn input the nose must not creep away from the track's forward.
  EXPECT_EQ(mBody->rotation() * Vector3::forward(), Vector3::forward());
}

TEST_F(VehiclePhysicsTest, SpeedSettlesWhereThrustMeetsDrag) {
  MakeFlatTrack(4000.0f);
  // Without drag from the body itself, thrust / mass = 0.01137 x speed^2 at the top speed.
  struct Case {
    float thrust, speed;
  };
  // Solved for speed: the root of 350 / 0.01137 is 175.5, and the root of 1000 / 0.01137 is 296.6.
  for (Case c : {Case{350.0f, 175.5f}, Case{1000.0f, 296.6f}}) {
    MakeRacer(Vector3(0, 0, 5));
    mHub->FireSetThrust(c.thrust);
    // Ten seconds are enough to settle, and even at 297 a second the racer stays on a piece 4000
    // long.
    Steps(10 * 50);
    EXPECT_NEAR(Speed(), c.speed, 3.0f) << c.thrust;
    fw::DestroyImmediate(mRacer);
  }
}

TEST_F(VehiclePhysicsTest, BrakedRacerStopsDeadEveryStepAndStaysOnTheSurface) {
  MakeFlatTrack();
  MakeRacer(Vector3(0, 0.2f, 10));
  mHub->FireSetBrake(true);
  mHub->FireSetThrust(1000.0f);
  mBody->SetVelocity(Vector3(5, 0, 80));
  // Checked after every single step, so speed that builds up in one step and is removed in the
  // next would show.
  for (int i = 0; i < 20; ++i) {
    Steps(1);
    EXPECT_EQ(mBody->velocity(), Vector3::zero()) << i;
  }
  EXPECT_NEAR(mBody->position().y, 0.0f, 1e-3f);
  // Neither the starting 80 nor the full thrust may move the racer while the brake holds.
  EXPECT_NEAR(mBody->position().z, 10.0f, 1e-3f);
  mHub->FireSetBrake(false);
  // Thrust adds about 20 a step before drag, so ten steps are plenty to pass 10.
  Steps(10);
  EXPECT_GT(mBody->velocity().z, 10.0f);
}

TEST_F(VehiclePhysicsTest, AirborneBrakedRacerStillFalls) {
  MakeRacer(Vector3(0, 50, 0));
  mHub->FireSetBrake(true);
  // There is no ground here, and the brake holds only on the ground. Ten steps of 40 x 0.02 make
  // -8 before drag.
  Steps(10);
  EXPECT_LT(mBody->velocity().y, -5.0f);
}

TEST_F(VehiclePhysicsTest, TurnRateAndTractionAtTheWorkedSpeeds) {
  MakeFlatTrack(4000.0f);
  struct Case {
    float speed, turnRate, traction;
  };
  for (Case c : {Case{100, 300, 0.25f}, Case{262.5f, 225, 0.6f}, Case{500, 150, 0.95f}}) {
    MakeRacer(Vector3(0, 0, 5));
    mHub->FireSetArea(0.0f);  // no drag: the step's only sideways change is traction
    // Puts the racer on the ground first, since traction and turning are measured there.
    Steps(1);
    // Heading straight down the piece, drifting sideways at 10 % of the speed.
    Vector3 v(0.1f * c.speed, 0.0f, std::sqrt(0.99f) * c.speed);
    mBody->SetVelocity(v);
    Steps(1);
    // One step removes the traction's share of the drift: at speed 100, a drift of 10 falls to
    // 7.5.
    EXPECT_NEAR(mBody->velocity().x, v.x * (1.0f - c.traction), 1e-2f) << c.speed;

    mHub->FireTurn(1.0f);
    // Straightened again, so the turn is measured without any drift.
    mBody->SetVelocity(Vector3(0, 0, c.speed));
    Steps(1);
    float rate = -1.0f;
    mHub->RequestMaxTurnAngle(rate);
    EXPECT_NEAR(rate, c.turnRate, 1e-2f) << c.speed;
    Vector3 nose = mBody->rotation() * Vector3::forward();
    // A right turn of one step's worth, measured from the track's own forward.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), nose, Vector3::up()), c.turnRate * 0.02f, 1e-2f) << c.speed;
    fw::DestroyImmediate(mRacer);
  }
}

TEST_F(VehiclePhysicsTest, CoastingRacerLosesItsSidewaysDrift) {
  MakeFlatTrack(4000.0f);
  MakeRacer(Vector3(0, 0, 5));
  Steps(1);
  mBody->SetVelocity(Vector3(40, 0, 200));
  // 50 steps are one second. Traction takes at least a quarter of the drift each step, so
  // practically none is left.
  Steps(50);
  Vector3 v = mBody->velocity();
  EXPECT_NEAR(v.x, 0.0f, 0.5f);
  // Drag alone: dv/dt = -0.01137 v^2, so 200 falls to 200 / (1 + 0.01137 x 200 x 1 s) in a second.
  EXPECT_NEAR(v.z, 61.0f, 3.0f);
}

TEST_F(VehiclePhysicsTest, AirborneThrustPushesAlongTheFlightPath) {
  // Nothing lies below, so the racer stays airborne throughout.
  MakeRacer(Vector3(0, 100, 0));
  mHub->FireSetArea(0.0f);
  Steps(1);
  mBody->SetVelocity(Vector3(10, 0, 0));  // the nose still points along +z
  mHub->FireSetThrust(500.0f);
  Steps(1);
  Vector3 v = mBody->velocity();
  // 500 x 0.02 adds 10 along the flight path, x. Had the thrust followed the nose, z would have
  // gained it instead.
  EXPECT_NEAR(v.x, 10.0f + 500.0f * 0.02f, 1e-3f);
  EXPECT_NEAR(v.z, 0.0f, 1e-3f);
  // One step of falling, 0.8; the area of 0 keeps drag out of it.
  EXPECT_NEAR(v.y, -40.0f * 0.02f, 1e-3f);
  EXPECT_TRUE(mGroundedEvents.empty());
}

TEST_F(VehiclePhysicsTest, LeavingTheGroundRaisesNotGroundedOnceAndLandingOnce) {
  MakeFlatTrack(100.0f);
  MakeRacer(Vector3(0, 0, 80));
  // Gives the first landing event, so that leaving the ground is a change to report.
  Steps(1);
  mBody->SetVelocity(Vector3(0, 0, 100));  // off the end in 0.2 s
  Steps(50);
  // Most of this second is spent in the air, yet the loss of ground is reported just once.
  EXPECT_EQ(mGroundedEvents, (std::vector<bool>{true, false}));

  // Back over the piece and dropped onto it.
  mBody->SetPosition(Vector3(0, 3, 50));
  mBody->SetVelocity(Vector3(0, -20, 50));
  Steps(10);
  EXPECT_EQ(mGroundedEvents, (std::vector<bool>{true, false, true}));
  EXPECT_NEAR(mBody->velocity().y, 0.0f, 1.0f);
}

TEST_F(VehiclePhysicsTest, IceUnderTheRacerIsFoundByTheDownRay) {
  auto* ice = fw::GameObject::Create("Ice");
  ice->SetLayer(fw::Layers::kIce);
  ice->AddComponent<fw::MeshCollider>()->SetSharedMesh(FlatGrid(10, 10, 1, 1));
  // With contacts off, only a ray can find the ice.
  fw::Physics::IgnoreLayerCollision(fw::Layers::kVehicle, fw::Layers::kIce);
  MakeRacer(Vector3(0, 0.3f, 5));
  Steps(1);
  EXPECT_GE(mIceHits, 1);
}

TEST_F(VehiclePhysicsTest, ThinIceSheetPassedWithinOneStepIsCaughtByTheSweepRays) {
  // Contacts are off, so only the rays can tell; 10 units a step jumps clean through the sheet.
  fw::Physics::IgnoreLayerCollision(fw::Layers::kVehicle, fw::Layers::kIce);
  // Tried with both facings, so the find cannot depend on which side of the triangles the racer
  // comes from.
  for (bool facing : {true, false}) {
    auto* ice = fw::GameObject::Create("Ice");
    ice->SetLayer(fw::Layers::kIce);
    ice->AddComponent<fw::MeshCollider>()->SetSharedMesh(Sheet(20.0f, facing));
    MakeRacer(Vector3(0, 50, 14));
    mHub->FireSetArea(0.0f);
    // Run high above the sheet, so the jump down that follows is swept well clear of z = 20.
    Steps(1);
    mBody->SetPosition(Vector3(0, 0, 14));
    mBody->SetVelocity(Vector3(0, 0, 500));
    Steps(1);  // the step's sweep runs from the far start to z = 14
    // Forgets anything counted so far; only the pass through the sheet may raise it again.
    mIceHits = 0;
    Steps(1);  // z 14 -> 24: through the sheet between the two steps
    Steps(1);  // this step sweeps 14 -> 24
    EXPECT_GE(mIceHits, 1) << "facing racer: " << facing;
    // Racer and sheet both go, so the second facing starts from an empty scene.
    fw::DestroyImmediate(mRacer);
    fw::DestroyImmediate(ice);
  }
}

TEST_F(VehiclePhysicsTest, ItemTriggersAreReportedAndPlainVolumesIgnored) {
  MakeFlatTrack();
  auto* finish = fw::GameObject::Create("Finish");
  finish->transform().SetPosition(Vector3(0, 1, 30));
  finish->AddComponent<fw::BoxCollider>(Vector3(40, 4, 1))->SetIsTrigger(true);
  auto* marker = finish->AddComponent<ItemTrigger>(ItemTrigger::Type::kFinish);
  // Also a trigger, but without an ItemTrigger, so it must stay out of both lists.
  auto* plain = fw::GameObject::Create("Plain");
  plain->transform().SetPosition(Vector3(0, 1, 50));
  plain->AddComponent<fw::BoxCollider>(Vector3(40, 4, 1))->SetIsTrigger(true);

  MakeRacer(Vector3(0, 0, 10));
  Steps(1);
  mBody->SetVelocity(Vector3(0, 0, 60));
  // With drag the racer covers about 46 units in this second, from 10 to past 50, so it crosses
  // both volumes.
  Steps(50);
  EXPECT_EQ(mEntered, (std::vector<ItemTrigger*>{marker}));
  EXPECT_EQ(mExited, (std::vector<ItemTrigger*>{marker}));
}

TEST_F(VehiclePhysicsTest, CollisionWithAnIceBlockIsReportedAsIce) {
  MakeFlatTrack();
  auto* block = fw::GameObject::Create("IceBlock");
  block->SetLayer(fw::Layers::kIce);
  block->transform().SetPosition(Vector3(0, 1, 40));
  // Contacts stay on here. The block reaches from y = -1 to 3, so the sphere at height 0.8 runs
  // into its face at z = 38.
  block->AddComponent<fw::BoxCollider>(Vector3(4, 4, 4));
  fw::LogCapture::Clear();
  MakeRacer(Vector3(0, 0, 10));
  Steps(1);
  mBody->SetVelocity(Vector3(0, 0, 20));
  Steps(100);
  EXPECT_GE(mIceHits, 1);
  // The ice count alone could also come from the rays; the log text ties the report to the
  // collision.
  EXPECT_TRUE(fw::LogCapture::Contains("Hit Col"));
}

TEST_F(VehiclePhysicsTest, CollisionWithAnotherRacerReportsTheRelativeSpeed) {
  MakeFlatTrack();
  auto* other = fw::GameObject::Create("Other");
  other->SetLayer(fw::Layers::kVehicle);
  other->transform().SetPosition(Vector3(0, 0, 30));
  // Has a hub and a body but no VehiclePhysics, so it stands still and the relative speed is the
  // racer's own.
  other->AddComponent<Vehicle>();
  auto* otherBody = other->AddComponent<fw::Rigidbody>();
  otherBody->SetUseGravity(false);
  other->AddComponent<fw::SphereCollider>(0.5f, Vector3(0, 0.8f, 0));
  MakeRacer(Vector3(0, 0, 10));
  std::vector<float> hits;
  mHub->HandleHitVehicle.Add(mHub, [&](float s) { hits.push_back(s); });
  // Without drag the 25 is kept until the hit.
  mHub->FireSetArea(0.0f);
  Steps(1);
  mBody->SetVelocity(Vector3(0, 0, 25));
  // 60 steps at 25 cover 30 units, more than the gap of 20.
  Steps(60);
  ASSERT_FALSE(hits.empty());
  EXPECT_NEAR(hits[0], 25.0f, 2.0f);
  EXPECT_EQ(mIceHits, 0);
}

TEST_F(VehiclePhysicsTest, DrivingIntoADeathZoneKillsOnceAndSwitchesTheRacerOff) {
  Game* game = fw::GameObject::Create("Game")->AddComponent<Game>();
  MakeFlatTrack();
  auto* zone = fw::GameObject::Create("Death");
  zone->transform().SetPosition(Vector3(0, 1, 30));
  zone->AddComponent<fw::BoxCollider>(Vector3(40, 4, 2))->SetIsTrigger(true);
  zone->AddComponent<ItemTrigger>(ItemTrigger::Type::kDeath);
  MakeRacer(Vector3(0, 0, 10));
  // Physics reports the trigger to the hub, and VehicleDamage turns that report into a death.
  mRacer->AddComponent<VehicleDamage>();
  std::vector<Vector3> deaths;
  mHub->HandleDeath.Add(mHub, [&](Vector3 v) { deaths.push_back(v); });
  Steps(1);
  // Needed before the zone is reached, as VehicleDamage ignores triggers until the race has
  // started.
  game->FireRaceStart();
  mBody->SetVelocity(Vector3(0, 0, 60));
  Steps(50);
  ASSERT_EQ(deaths.size(), 1u);
  // The death carries the driving speed, slowed by drag from 60 but far from zero.
  EXPECT_GT(deaths[0].z, 20.0f);
  EXPECT_FALSE(mRacer->activeSelf());
  Vector3 before = mBody->position();
  // A racer switched off must not drift on with the velocity it had.
  Steps(10);
  EXPECT_EQ(mBody->position(), before);  // out of the simulation
}

}  // namespace
}  // namespace frostwake
