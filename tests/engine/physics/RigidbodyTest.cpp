/*
 * These tests ask things of rigid bodies between physics steps, such as forces, speeds, drag, mass
 * and placements, then run steps and check the result on the body and on its transform. The
 * fixture's Body and Step helpers build and advance the scene, and the expected numbers rest on a
 * step of 0.02 s. Forces wait for the step, so a test that reads a speed has to call Step first.
 * The determinism test at the end builds its own world and loop by hand, because it needs the same
 * scene twice from a fresh start.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/SphereCollider.h"

using namespace fw;

namespace {

class RigidbodyTest : public PhysicsFixture {};

struct ForceCase {
  ForceMode mode;
  // Speed along x after one step. A force is divided by the mass and scaled by the step, 10 / 2 *
  // 0.02 = 0.1; an acceleration skips the mass, 10 * 0.02 = 0.2; an impulse skips the step, 10 / 2
  // = 5; a velocity change skips both and gives 10.
  float expectedSpeed;
};

TEST_F(RigidbodyTest, ForceModesChangeSpeedAsTheirKindSays) {
  // Mass 2, a request of 10 along x for one step of 0.02 s.
  const ForceCase cases[] = {
      {ForceMode::kForce, 0.1f},
      {ForceMode::kAcceleration, 0.2f},
      {ForceMode::kImpulse, 5.0f},
      {ForceMode::kVelocityChange, 10.0f},
  };
  for (const ForceCase& c : cases) {
    // A fresh body per case, so the speed starts from zero and no earlier push adds to it.
    Rigidbody* rb = Body("Body", {0, 0, 0}, 2.0f);
    rb->AddForce({10, 0, 0}, c.mode);
    Step();
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-5f) << static_cast<int>(c.mode);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-6f);
    DestroyImmediate(rb->gameObject());
  }
  // A mass changed on a body already in the world counts from the next step.
  Rigidbody* rb = Body("Body", {0, 0, 0}, 2.0f);
  // This step runs with mass 2, so the new mass has to reach a body that was already simulated.
  Step();
  rb->SetMass(4.0f);
  rb->AddForce({10, 0, 0});
  Step();
  // 10 / 4 * 0.02 = 0.05; the old mass of 2 would give 0.1.
  EXPECT_NEAR(rb->velocity().x, 0.05f, 1e-5f);
}

// Records the velocity seen inside the step, before and after asking for more.
class Pusher : public Component {
 public:
  // Must be set before the first step, because FixedUpdate uses it without a null check.
  Rigidbody* body = nullptr;
  std::vector<float> seen;
  void FixedUpdate() override {
    seen.push_back(body->velocity().x);
    body->AddForce({1, 0, 0}, ForceMode::kVelocityChange);
    body->AddForce({1, 0, 0}, ForceMode::kVelocityChange);
    seen.push_back(body->velocity().x);
  }
};

TEST_F(RigidbodyTest, RequestsAccumulateAndVelocityInsideTheStepIsTheStartValue) {
  Rigidbody* rb = Body("Body", {0, 0, 0});
  auto* pusher = rb->gameObject()->AddComponent<Pusher>();
  pusher->body = rb;
  Step(2);
  // Two steps with two readings in each, one before and one after the requests.
  ASSERT_EQ(pusher->seen.size(), 4u);
  EXPECT_FLOAT_EQ(pusher->seen[0], 0.0f);
  EXPECT_FLOAT_EQ(pusher->seen[1], 0.0f);  // the requests wait for the step
  // Both requests of the first step, 1 + 1, show at the start of the second.
  EXPECT_FLOAT_EQ(pusher->seen[2], 2.0f);
  EXPECT_FLOAT_EQ(pusher->seen[3], 2.0f);
  EXPECT_FLOAT_EQ(rb->velocity().x, 4.0f);
}

TEST_F(RigidbodyTest, GravityAndItsSwitch) {
  Physics::SetGravity({0, -10, 0});
  Rigidbody* falling = Body("Falling", {0, 10, 0}, 1.0f, true);
  Rigidbody* floating = Body("Floating", {5, 10, 0}, 1.0f, false);
  // 50 steps of 0.02 s make one second, so the speed reaches -10 and the fall is about 5 units
  // from a height of 10.
  Step(50);
  EXPECT_NEAR(falling->velocity().y, -10.0f, 1e-3f);
  EXPECT_LT(falling->transform().position().y, 6.0f);  // the object follows its body
  EXPECT_EQ(floating->velocity(), Vector3::zero());
  EXPECT_FLOAT_EQ(floating->transform().position().y, 10.0f);
}

TEST_F(RigidbodyTest, DragDampsByItsRatePerStep) {
  Rigidbody* rb = Body("Body", {0, 0, 0});
  rb->SetDrag(5.0f);
  rb->SetVelocity({10, 0, 0});
  Step();
  // One step takes away 5 * 0.02 = 0.1 of the speed, which leaves 9.
  EXPECT_NEAR(rb->velocity().x, 10.0f * (1.0f - 5.0f * 0.02f), 1e-4f);
  rb->SetDrag(100.0f);  // more than a step's worth stops the body, never reverses it
  Step();
  // Here the rate times the step is 100 * 0.02 = 2, so an unlimited factor of 1 - 2 would turn 9
  // into -9.
  EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f);
}

TEST_F(RigidbodyTest, ForceAtAPointOffTheCentreAlsoTurns) {
  Rigidbody* rb = Body("Body", {0, 0, 0});
  rb->gameObject()->AddComponent<SphereCollider>(0.5f);
  rb->AddForceAtPosition({0, 0, 10}, {1, 0, 0});
  Step();
  // 10 / 1 * 0.02 = 0.2, as for a push at the centre: the turning takes nothing from the straight
  // motion.
  EXPECT_NEAR(rb->velocity().z, 0.2f, 1e-5f);
  // A push along +z at +x turns about -y (torque r x F = (1,0,0) x (0,0,10) = (0,-10,0)).
  EXPECT_LT(rb->angularVelocity().y, -0.1f);
  EXPECT_NEAR(rb->angularVelocity().x, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, PlacementSetOnEitherSideIsSeenOnTheOther) {
  Rigidbody* rb = Body("Body", {0, 0, 0});
  rb->SetPosition({1, 2, 3});
  // Read without a step in between, so a placement set on the body must show on the transform at
  // once.
  EXPECT_EQ(rb->transform().position(), Vector3(1, 2, 3));
  rb->transform().SetPosition({4, 5, 6});
  Step();
  EXPECT_EQ(rb->position(), Vector3(4, 5, 6));
  Quaternion q = Quaternion::Euler(0, 90, 0);
  rb->SetRotation(q);
  EXPECT_EQ(rb->transform().rotation(), q);
}

TEST_F(RigidbodyTest, KinematicBodyMovesToItsTargetAndPushesOthers) {
  Rigidbody* pusher = Body("Pusher", {0, 0, 0});
  pusher->SetIsKinematic(true);
  pusher->gameObject()->AddComponent<BoxCollider>(Vector3(1, 1, 1));
  Rigidbody* ball = Body("Ball", {1.2f, 0, 0});
  ball->gameObject()->AddComponent<SphereCollider>(0.5f);
  for (int i = 0; i < 10; ++i) {
    // The targets advance 0.05 per step, a speed of 2.5. The box face starts at 0.5 and the ball's
    // near side at 0.7, so they meet after about four steps.
    pusher->MovePosition({0.05f * (i + 1), 0, 0});
    Step();
  }
  EXPECT_NEAR(pusher->transform().position().x, 0.5f, 1e-5f);
  EXPECT_GT(ball->velocity().x, 0.5f);
  // Forces on a kinematic body do nothing.
  pusher->AddForce({100, 0, 0}, ForceMode::kVelocityChange);
  // No new target is given, so the body has to stay at its last one in spite of the push.
  Step();
  EXPECT_NEAR(pusher->transform().position().x, 0.5f, 1e-5f);
}

TEST_F(RigidbodyTest, SwitchedOffObjectLeavesTheWorldAndComesBack) {
  Rigidbody* rb = Body("Body", {0, 0, 0});
  rb->SetVelocity({1, 0, 0});
  EXPECT_EQ(physics.bodyCount(), 1);
  rb->gameObject()->SetActive(false);
  EXPECT_EQ(physics.bodyCount(), 0);
  Step(10);
  // Ten steps at speed 1 would have moved it by 0.2 had it stayed in the world.
  EXPECT_FLOAT_EQ(rb->transform().position().x, 0.0f);
  rb->gameObject()->SetActive(true);
  EXPECT_EQ(physics.bodyCount(), 1);
  Step(10);
  EXPECT_NEAR(rb->transform().position().x, 0.2f, 1e-4f);  // its velocity came back with it
}

TEST_F(RigidbodyTest, NonSleepingBodyStaysAwakeAtRest) {
  Physics::SetGravity({0, -10, 0});
  GameObject* ground = GameObject::Create("Ground");
  // A height of 1 centred at -0.5 puts the top of the ground at y = 0, so the boxes rest with
  // their centres at 0.5.
  ground->AddComponent<BoxCollider>(Vector3(20, 1, 20), Vector3(0, -0.5f, 0));
  Rigidbody* sleeper = Body("Sleeper", {0, 0.5f, 0}, 1.0f, true);
  sleeper->gameObject()->AddComponent<BoxCollider>();
  Rigidbody* racer = Body("Racer", {5, 0.5f, 0}, 1.0f, true);
  racer->gameObject()->AddComponent<BoxCollider>();
  racer->SetSleepingAllowed(false);
  // 300 steps are six seconds, time enough for an idle body to fall asleep.
  Step(300);
  EXPECT_TRUE(sleeper->IsSleeping());
  EXPECT_FALSE(racer->IsSleeping());
  EXPECT_NEAR(racer->transform().position().y, 0.5f, 0.05f);
}

// Runs a small pile-up and returns the final placements as bytes.
std::vector<float> RunPile() {
  World world;
  World::SetCurrent(&world);
  // The clock is reached through static calls and outlives a run, so it is reset to give both runs
  // the same start.
  TimeControl::Reset();
  GameLoop loop(world);
  PhysicsWorld physics;
  loop.AddSubsystem(&physics);
  Physics::SetGravity({0, -9.81f, 0});
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<BoxCollider>(Vector3(20, 1, 20), Vector3(0, -0.5f, 0));
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 8; ++i) {
    GameObject* g = GameObject::Create("Box");
    // The uneven offsets and turns make the boxes tumble instead of stacking neatly. Box 4, for
    // example, starts at (0.3, 5.4, 0).
    g->transform().SetPosition({0.3f * (i % 3), 1.0f + i * 1.1f, 0.2f * (i % 2)});
    g->transform().SetRotation(Quaternion::Euler(0, 17.0f * i, 5.0f * i));
    g->AddComponent<BoxCollider>();
    bodies.push_back(g->AddComponent<Rigidbody>());
  }
  for (int i = 0; i < 120; ++i) loop.Frame(0.02f);
  std::vector<float> out;
  for (Rigidbody* rb : bodies) {
    Vector3 p = rb->position();
    Quaternion q = rb->rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  // Shut down while the physics world still exists: the loop was given a pointer to it, and as the
  // later local it is destroyed before the loop.
  loop.Shutdown();
  World::SetCurrent(nullptr);
  return out;
}

TEST(PhysicsDeterminism, SameInputsGiveTheSameResultToTheByte) {
  std::vector<float> a = RunPile();
  std::vector<float> b = RunPile();
  ASSERT_EQ(a.size(), b.size());
  // Comparing bytes allows no tolerance and even tells 0.0 from -0.0.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  // RunPile changes the gravity through a static call and leaves it so; this puts the settings
  // back for later tests.
  Physics::ResetSettings();
}

}  // namespace
