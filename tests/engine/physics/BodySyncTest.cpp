#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/SphereCollider.h"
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

class EnterCounter : public Component {
 public:
  int enters = 0;
  void OnTriggerEnter(Collider*) override { ++enters; }
};

// A world may go while its objects live on (a test's world, a scene's): everything in it lets go of
// Bullet in an order that touches nothing freed, and the objects join the next world whole.
TEST_F(BodySyncTest, AWorldThatGoesFirstLeavesItsObjectsFreeToJoinTheNext) {
  auto first = std::make_unique<PhysicsWorld>();  // the newest world: everything below joins it
  Rigidbody* a = Body("A", {0, 0, 0});
  a->gameObject()->AddComponent<BoxCollider>();
  Rigidbody* b = Body("B", {2, 0, 0});
  b->gameObject()->AddComponent<SphereCollider>();
  auto* joint = a->gameObject()->AddComponent<FixedJoint>();
  joint->SetConnectedBody(b);
  GameObject* zone = GameObject::Create("Zone");
  auto* zoneBox = zone->AddComponent<BoxCollider>();
  zoneBox->SetSize({2, 2, 2});
  zoneBox->SetIsTrigger(true);
  auto* counter = zone->AddComponent<EnterCounter>();
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition({0, 0, 10});
  wall->AddComponent<BoxCollider>();
  a->SetVelocity({1, 0, 0});
  for (int i = 0; i < 10; ++i) {
    first->OnFrameStart();
    first->OnPhysicsStep(0.02f);
  }
  ASSERT_EQ(counter->enters, 1);
  ASSERT_GT(b->position().x, 2.05f);  // carried by the joint
  EXPECT_EQ(first->bodyCount(), 2);
  EXPECT_EQ(physics.bodyCount(), 0);

  first.reset();
  EXPECT_EQ(PhysicsWorld::Current(), nullptr);
  PhysicsWorld::SetCurrent(&physics);
  for (GameObject* g : {a->gameObject(), b->gameObject(), zone, wall}) {
    g->SetActive(false);  // leaves no world: it has none
    g->SetActive(true);
  }
  EXPECT_EQ(physics.bodyCount(), 2);
  EXPECT_EQ(physics.colliderCount(), 4);
  EXPECT_EQ(physics.jointCount(), 1);
  const float from = b->position().x;
  a->SetVelocity({-1, 0, 0});
  Step(10);
  EXPECT_LT(b->position().x, from - 0.05f);
  EXPECT_NEAR(b->position().x - a->position().x, 2.0f, 0.01f);  // held again
  EXPECT_EQ(counter->enters, 2);                                // the zone meets A afresh
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 5}, {0, 0, 1}, 10.0f, ~0, hit));
  EXPECT_EQ(hit.collider->gameObject(), wall);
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
