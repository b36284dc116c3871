/*
 * Runs collision relays, a lagging bounce follower and buoyancy components in a small world with
 * real physics stepping, and checks the volume helpers against closed formulas. The fixture
 * connects world, game loop and physics; tests create objects, move their transforms and call Step
 * to let the components react. Results are read through recording callbacks or straight from the
 * components. Expected forces come from sphere and cap geometry with water level at zero, so they
 * depend on the step length and on the gravity set in the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/util/VoUtilPhysics.h"
#include "game/vehicle/VoPhysicsBounce.h"
#include "game/vehicle/VoPhysicsBuoyantForce.h"
#include "game/vehicle/VoPhysicsBuoyantSphere.h"
#include "game/vehicle/VoPhysicsBuoyantVolume.h"
#include "game/vehicle/VoPhysicsCollisionEvent.h"

using namespace fw;
using namespace frostwake;

namespace {

class VoPhysicsTest : public ::testing::Test {
 protected:
  // Time and physics settings are global, so both are reset before each test. The world becomes
  // current here, before a test body can create objects.
  VoPhysicsTest() {
    TimeControl::Reset();
    Physics::ResetSettings();
    World::SetCurrent(&world);
    loop.AddSubsystem(&physics);
  }
  ~VoPhysicsTest() override {
    // Members are destroyed in reverse order, physics first, so the loop is shut down while world
    // and physics both still exist. The settings reset undoes a gravity a test has set.
    loop.Shutdown();
    Physics::ResetSettings();
  }
  void Step(int n = 1) {
    // The buoyancy tests count one force per call, so a frame of 0.02 amounts to one physics step;
    // the formulas below use the same 0.02.
    for (int i = 0; i < n; ++i) loop.Frame(0.02f);
  }
  World world;
  // Declared after the world it refers to, because members are built in declaration order.
  GameLoop loop{world};
  PhysicsWorld physics;
};

// --- contact relay --------------------------------------------------------------------------------

TEST_F(VoPhysicsTest, CollisionEventRelaysContactsWithItsOwnObject) {
  GameObject* zone = GameObject::Create("Zone");
  zone->AddComponent<BoxCollider>(Vector3(2, 2, 2))->SetIsTrigger(true);
  GameObject* ball = GameObject::Create("Ball");
  ball->transform().SetPosition({-3, 0, 0});
  ball->AddComponent<SphereCollider>(0.5f);
  auto* rb = ball->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition({4, 0, 0});
  wall->AddComponent<BoxCollider>(Vector3(1, 5, 5));
  auto* relay = ball->AddComponent<VoPhysicsCollisionEvent>();

  std::vector<std::string> seen;
  GameObject* listener = GameObject::Create("Listener");
  auto* owner = listener->AddComponent<Component>();
  // The subscriber sits on another object, so the self name proves that the relay passes its own
  // object and not the listener.
  relay->HandleTriggerEnter.Add(owner, [&](GameObject* self, Collider* other) {
    seen.push_back(self->name() + " enter " + other->gameObject()->name());
  });
  relay->HandleTriggerExit.Add(owner, [&](GameObject* self, Collider* other) {
    seen.push_back(self->name() + " exit " + other->gameObject()->name());
  });
  relay->HandleCollisionEnter.Add(owner, [&](GameObject* self, const Collision& c) {
    seen.push_back(self->name() + " hit " + c.gameObject->name() + " at " +
                   std::to_string(static_cast<int>(std::lround(c.relativeVelocity.magnitude()))));
  });
  int stays = 0;
  relay->HandleTriggerStay.Add(owner, [&](GameObject*, Collider*) { ++stays; });
  rb->SetVelocity({5, 0, 0});
  // At 0.1 per step the ball touches the zone after about 15 steps, leaves it after about 45 and
  // meets the wall face at 3.5 after about 60. Ninety steps cover all three events.
  Step(90);
  std::vector<std::string> expected = {"Ball enter Zone", "Ball exit Zone", "Ball hit Wall at 5"};
  EXPECT_EQ(seen, expected);
  EXPECT_GT(stays, 0);
}

TEST_F(VoPhysicsTest, CollisionEventWithoutSubscribersIsQuiet) {
  GameObject* g = GameObject::Create("Ball");
  g->AddComponent<SphereCollider>(0.5f);
  g->AddComponent<Rigidbody>()->SetUseGravity(false);
  g->AddComponent<VoPhysicsCollisionEvent>();
  GameObject* zone = GameObject::Create("Zone");
  zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
  // Neither object is moved, so they overlap from the start and trigger events reach the relay
  // with nobody listening.
  Step(3);  // nothing to assert beyond running clean
}

// --- bounce ---------------------------------------------------------------------------------------

TEST_F(VoPhysicsTest, BounceFollowerLagsBehindAMoveAndSettles) {
  GameObject* g = GameObject::Create("Antenna");
  g->transform().SetPosition({2, 3, 4});
  auto* bounce = g->AddComponent<VoPhysicsBounce>();
  bounce->mIsXRelative = false;
  bounce->mIsZRelative = false;
  Step();
  ASSERT_NE(bounce->bounceBody(), nullptr);
  EXPECT_NE(g->FindChild("VoBounceBase"), nullptr);
  // The follower sits at the root and not under the antenna, so it does not inherit the antenna's
  // moves; that is what lets it lag. The base is a child and moves along.
  EXPECT_NE(GameObject::Find("/VoBounceBody"), nullptr);
  EXPECT_TRUE(bounce->baseBody()->isKinematic());
  EXPECT_FLOAT_EQ(bounce->bounceBody()->mass(), 0.01f);
  Step(20);
  EXPECT_NEAR(bounce->offset().magnitude(), 0.0f, 1e-4f);  // at rest nothing lags

  g->transform().SetPosition({3, 3, 4});
  // Read before a step, so the follower is still at x = 2 while the object is at 3: the offset is
  // follower minus object.
  EXPECT_NEAR(bounce->xOffset(), -1.0f, 1e-4f);
  EXPECT_NEAR(bounce->yOffset(), 0.0f, 1e-4f);
  Step(25);
  float early = std::fabs(bounce->xOffset());
  EXPECT_LT(early, 1.0f);
  // Light damping: it swings for a while, but the swing dies down.
  float late = 0.0f;
  Step(500);
  // Takes the largest swing over 100 steps, since a single reading could fall on a moment when the
  // follower passes through the middle and look settled.
  for (int i = 0; i < 100; ++i) {
    Step();
    late = std::max(late, std::fabs(bounce->xOffset()));
  }
  EXPECT_LT(late, 0.25f);
}

TEST_F(VoPhysicsTest, BounceRelativeOffsetsUseTheObjectsFrame) {
  GameObject* g = GameObject::Create("Antenna");
  g->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  auto* bounce = g->AddComponent<VoPhysicsBounce>();  // x and z relative, y not
  Step();
  // Captured before the object moves. No step follows, so it is still the follower's position when
  // the offsets are read.
  Vector3 follower = bounce->bounceBody()->transform().position();
  g->transform().SetPosition({0, 0, 1});
  // The follower is at (0,0,-1) from the object in world terms; in a frame turned 90 degrees that is
  // local x = +1.
  EXPECT_NEAR(bounce->xOffset(), g->transform().InverseTransformPoint(follower).x, 1e-5f);
  EXPECT_NEAR(bounce->xOffset(), 1.0f, 1e-4f);
  EXPECT_NEAR(bounce->zOffset(), 0.0f, 1e-4f);
}

// --- buoyant sphere -------------------------------------------------------------------------------

struct SphereRig {
  GameObject* body;
  VoPhysicsBuoyantSphere* sphere;
  std::vector<Vector3> forces;
};

TEST_F(VoPhysicsTest, BuoyantSphereCapVolumeDepthAndDrag) {
  Physics::SetGravity({0, -9.81f, 0});
  GameObject* g = GameObject::Create("Float");
  g->transform().SetPosition({0, 0.25f, 0});  // bottom 0.25 under water
  auto* sphere = g->AddComponent<VoPhysicsBuoyantSphere>();
  std::vector<Vector3> forces;
  GameObject* listener = GameObject::Create("Listener");
  auto* owner = listener->AddComponent<Component>();
  sphere->HandleBuoyancyForce.Add(owner, [&](Vector3 f, Vector3) { forces.push_back(f); });
  Step();
  ASSERT_EQ(forces.size(), 1u);
  // Still since creation: buoyancy only.
  float expected = 0.02f * 9.81f * 1030.0f * 3.1415927f * 0.0625f * 1.25f * 0.333333f;
  // The cap volume is pi * h * h * (3r - h) / 3 with r = 0.5 and h = 0.25, which explains the
  // 0.0625 and the 1.25. The factor 0.02 shows that the reported force is already scaled by the
  // step.
  EXPECT_NEAR(forces[0].y, expected, 0.01f);
  EXPECT_NEAR(expected, 16.53f, 0.01f);
  EXPECT_FLOAT_EQ(forces[0].x, 0.0f);

  // Deeper than its diameter counts as the diameter.
  g->transform().SetPosition({0, -5, 0});
  // Drag comes from the distance moved since the last position. Moving that along with the object
  // keeps the jump from counting as speed, so buoyancy is measured alone.
  sphere->mLastPos = g->transform().position();
  Step();
  // With h held at the diameter 1, the cap formula gives pi * 0.5 / 3, about 0.524, the volume of
  // the whole sphere.
  float full = 0.02f * 9.81f * 1030.0f * 3.1415927f * 1.0f * 0.5f * 0.333333f;
  EXPECT_NEAR(forces[1].y, full, 0.01f);

  // Moving sideways under water adds drag against the motion.
  g->transform().SetPosition({0.1f, -5, 0});
  Step();
  EXPECT_LT(forces[2].x, 0.0f);
  // 0.01 is the square of the 0.1 moved in this step, 515 is half of 1030 and pi * 0.25 is the
  // disc area at radius 0.5, about 1.90 in total. The last position is left alone this time so
  // that the move counts.
  EXPECT_NEAR(forces[2].x, -0.01f * 515.0f * 0.47f * 1.0f * 3.1415927f * 0.25f, 1e-3f);

  // Out of the water: air drag only.
  g->transform().SetPosition({0.1f, 5, 0});
  // Makes the step look like a fall of 0.1, so drag points up. A force is reported even out of the
  // water, which is why a fourth entry exists.
  sphere->mLastPos = {0.1f, 5.1f, 0};
  Step();
  EXPECT_GT(forces[3].y, 0.0f);
  EXPECT_NEAR(forces[3].y, 0.01f * 0.48f * 0.96f * 3.1415927f * 0.25f, 1e-5f);
}

TEST_F(VoPhysicsTest, BuoyantSphereAsksForTheSurfaceAndUsesItsNormal) {
  GameObject* g = GameObject::Create("Float");
  auto* sphere = g->AddComponent<VoPhysicsBuoyantSphere>();
  GameObject* listener = GameObject::Create("Listener");
  auto* owner = listener->AddComponent<Component>();
  Vector3 last;
  sphere->HandleBuoyancyForce.Add(owner, [&](Vector3 f, Vector3) { last = f; });
  // The handler answers through its reference parameters. A surface at 10 puts the sphere fully
  // under, and the tilted normal has equal x and y, so a push along it must have equal x and y
  // too.
  sphere->HandleSurfaceInfoRequest.Add(owner, [](Vector3, float& height, Vector3& normal) {
    height = 10.0f;
    normal = Vector3(1, 1, 0).normalized();
  });
  Step();
  EXPECT_NEAR(last.x, last.y, 1e-4f);
  EXPECT_GT(last.y, 0.0f);
}

TEST_F(VoPhysicsTest, BuoyantForceFloatsABodyOnItsSpheres) {
  Physics::SetGravity({0, -9.81f, 0});
  GameObject* boat = GameObject::Create("Boat");
  boat->transform().SetPosition({0, 1, 0});
  auto* rb = boat->AddComponent<Rigidbody>();
  rb->SetMass(20.0f);
  rb->SetDrag(1.0f);
  // The floats sit evenly on both sides of the body, so their pushes balance and the boat should
  // neither tip nor drift along x.
  for (float x : {-1.0f, 1.0f}) {
    GameObject* s = GameObject::Create("Float", boat);
    s->transform().SetLocalPosition({x, 0, 0});
    s->AddComponent<VoPhysicsBuoyantSphere>();
  }
  boat->AddComponent<VoPhysicsBuoyantForce>();
  Step(1500);
  // It neither sinks nor flies off: it rests on the water.
  EXPECT_GT(rb->position().y, -0.5f);
  // The limits equal the float radius: between -0.5 and 0.5 each sphere of a level boat cuts the
  // water surface, so the boat is partly submerged.
  EXPECT_LT(rb->position().y, 0.5f);
  EXPECT_NEAR(rb->position().x, 0.0f, 0.05f);
}

// --- buoyant volume -------------------------------------------------------------------------------

TEST_F(VoPhysicsTest, BuoyantVolumeUnderwaterAndOut) {
  Physics::SetGravity({0, -9.81f, 0});
  GameObject* g = GameObject::Create("Volume");
  g->transform().SetPosition({0, 0.4f, 0});
  auto* volume = g->AddComponent<VoPhysicsBuoyantVolume>();
  int calls = 0;
  float share = 0.0f;
  volume->mOnBuoyancyUpdated = [&](Vector3, Vector3, Rigidbody*, float percent) {
    ++calls;
    share = percent;
  };
  Step();
  // 4.1887903 is 4/3 pi and 0.125 is 0.5 cubed. The centre lies 0.4 above the water, yet the full
  // volume counts as submerged: this component works all or nothing, unlike the cap of the buoyant
  // sphere.
  const float full = 4.1887903f * 0.125f;
  EXPECT_TRUE(volume->IsUnderwater());
  EXPECT_FLOAT_EQ(volume->GetVolumeCompletelySubmerged(), full);
  EXPECT_FLOAT_EQ(volume->mVolumeSubmerged, full);
  // No factor of 0.02 here: this is a plain force, about 5290, whereas the buoyant sphere reports
  // a value scaled by the step.
  EXPECT_NEAR(volume->GetBuoyancyForce().y, full * 1030.0f * 9.81f, 0.01f);
  EXPECT_FLOAT_EQ(volume->GetBuoyancyForce().z, 0.0f);  // a flat surface pushes no way sideways
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(share, 1.0f);

  g->transform().SetPosition({0, 0.6f, 0});
  Step();
  EXPECT_FALSE(volume->IsUnderwater());
  EXPECT_EQ(volume->GetBuoyancyForce(), Vector3::zero());
  // The callback is skipped when out of the water, so a listener gets no zero-force update.
  EXPECT_EQ(calls, 1);

  // Switched off it keeps its last results.
  g->transform().SetPosition({0, 0.4f, 0});
  volume->SetIsActive(false);
  Step();
  // The object is back at a height that counts as underwater, so false can just be the result kept
  // from the step before.
  EXPECT_FALSE(volume->IsUnderwater());
  volume->SetIsActive(true);
  Step();
  EXPECT_TRUE(volume->IsUnderwater());
}

// --- volumes --------------------------------------------------------------------------------------

TEST(VoUtilPhysicsTest, ShapeFormulas) {
  const float pi = 3.1415927f;
  EXPECT_FLOAT_EQ(VoUtilPhysics::BoxVolume({2, 3, 4}), 24.0f);
  EXPECT_FLOAT_EQ(VoUtilPhysics::SphereVolume(1.0f), pi * 1.3333334f);
  EXPECT_FLOAT_EQ(VoUtilPhysics::CylinderVolume(2.0f, 1.0f), 2.0f * pi);
  // The first argument is the whole length, caps included: 4 minus the two radii leaves a cylinder
  // of 2, and the two caps together make one sphere.
  EXPECT_FLOAT_EQ(VoUtilPhysics::CapsuleVolume(4.0f, 1.0f), pi * 1.3333334f + 2.0f * pi);
  // A capsule no longer than its diameter is a sphere.
  EXPECT_FLOAT_EQ(VoUtilPhysics::CapsuleVolume(1.5f, 1.0f), pi * 1.3333334f);
}

TEST_F(VoPhysicsTest, VolumeMassSumsTheHierarchy) {
  const float pi = 3.1415927f;
  GameObject* root = GameObject::Create("Wreck");
  root->AddComponent<BoxCollider>(Vector3(1, 2, 3));
  GameObject* head = GameObject::Create("Head", root);
  head->AddComponent<SphereCollider>(0.5f);
  GameObject* arm = GameObject::Create("Arm", head);
  arm->AddComponent<CapsuleCollider>(0.5f, 3.0f, 0);
  arm->SetActive(false);  // switched-off parts still count
  // Box 6, sphere about 0.524, and a capsule of length 3 made of the same sphere plus a cylinder
  // of length 2, about 1.571; the sum is about 8.618.
  float expected = 6.0f + pi * 0.125f * 1.3333334f + (pi * 0.125f * 1.3333334f + 0.25f * pi * 2.0f);
  EXPECT_NEAR(VoUtilPhysics::GetVolumeMass(root, 2.0f), expected * 2.0f, 1e-4f);

  // Under a uniform scale of 2 every volume grows eightfold.
  root->transform().SetLocalScale({2, 2, 2});
  // The tolerance is wider than before because the value is larger, about 68.9.
  EXPECT_NEAR(VoUtilPhysics::GetVolumeMass(root, 1.0f), expected * 8.0f, 1e-3f);
}

TEST_F(VoPhysicsTest, VolumeOfMeshIsItsWorldBoxAndUnknownKindsLogAndGiveZero) {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  GameObject* g = GameObject::Create("Rock");
  auto* collider = g->AddComponent<MeshCollider>(mesh);
  // The box around the vertices is 1 by 2 by 3, hence 6. The triangles form an open surface, so
  // the result cannot stand for an enclosed volume.
  EXPECT_NEAR(VoUtilPhysics::GetVolume(collider, Vector3::one()), 6.0f, 1e-5f);

  // A kind of collider the volume helper has no formula for. It has no shape to offer, and the
  // test takes no physics step.
  class OddCollider : public Collider {
   public:
    const char* typeName() const override { return "OddCollider"; }

   private:
    btCollisionShape* BuildShape(const Vector3&, Vector3&) override { return nullptr; }
  };
  GameObject* odd = GameObject::Create("Odd");
  auto* c = odd->AddComponent<OddCollider>();
  // The name in the logged message comes from typeName, so the log tells which kind was refused
  // while the caller receives plain zero.
  EXPECT_FLOAT_EQ(VoUtilPhysics::GetVolume(c, Vector3::one()), 0.0f);
  EXPECT_TRUE(LogCapture::Contains("Invalid attempt to get volume of OddCollider"));
}

}  // namespace
