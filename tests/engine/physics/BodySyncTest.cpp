#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/PhysicsFixture.h"
#include "engine/scene/Assert.h"

using namespace fw;

namespace {

class BodySyncTest : public PhysicsFixture {};

// Places its object once it starts, as spawning code does right after creating a racer.
class Placer : public Component {
 public:
  Vector3 to;
  Quaternion facing;
  void Start() override { transform().SetPositionAndRotation(to, facing); }
};

// Records where the body is whenever the step asks it.
class BodyReader : public Component {
 public:
  Rigidbody* body = nullptr;
  std::vector<Vector3> positions;
  std::vector<Quaternion> rotations;
  void FixedUpdate() override {
    positions.push_back(body->position());
    rotations.push_back(body->rotation());
  }
};

TEST_F(BodySyncTest, AnObjectPlacedAfterCreationTakesItsBodyAlong) {
  Rigidbody* rb = Body("Carrier", {0, 0, 0});
  auto* placer = rb->gameObject()->AddComponent<Placer>();
  placer->to = {40, 2, -7};
  placer->facing = Quaternion::Euler(0, 90, 0);
  auto* reader = rb->gameObject()->AddComponent<BodyReader>();
  reader->body = rb;
  Step(2);
  // The very first step already reads the new placement, not the grid slot.
  ASSERT_EQ(reader->positions.size(), 2u);
  EXPECT_EQ(reader->positions[0], Vector3(40, 2, -7));
  EXPECT_EQ(reader->rotations[0], Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(rb->transform().position(), Vector3(40, 2, -7));

  // Moved by hand between steps: the body answers from there at once.
  rb->transform().SetPosition({-3, 1, 5});
  EXPECT_EQ(rb->position(), Vector3(-3, 1, 5));
  rb->SetVelocity({1, 0, 0});
  Step();
  EXPECT_NEAR(rb->transform().position().x, -3.0f + 0.02f, 1e-5f);
}

TEST_F(BodySyncTest, AChildMovedWithItsParentTakesItsBodyAlong) {
  GameObject* parent = GameObject::Create("Parent");
  Rigidbody* rb = Body("Sensor", {1, 0, 0});
  rb->SetIsKinematic(true);
  rb->transform().SetParent(&parent->transform());
  Step();
  parent->transform().SetPosition({10, 0, 0});
  EXPECT_EQ(rb->position(), Vector3(11, 0, 0));
}

#if FW_ASSERTS_ENABLED
TEST_F(BodySyncTest, JoiningTwiceOrLeavingUnjoinedIsAProgrammerError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Rigidbody* rb = Body("Body", {0, 0, 0});
  EXPECT_DEATH(physics.Add(rb), "joins the physics world twice");
  EXPECT_DEATH(
      {
        PhysicsWorld other;  // the newest world: the body joins it, not ours
        physics.Remove(Body("Stranger", {0, 0, 0}));
      },
      "never joined");
}
#endif

}  // namespace
