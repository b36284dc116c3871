/*
 * Checks how joints hold, limit, drive and release bodies, judged by where the bodies are after a
 * number of 0.02 s steps. Gravity is off unless a test turns it on, so the applied forces,
 * starting velocities and joints account for the motion and the expected values can be worked out
 * by hand. A joint with no connected body holds its body to a fixed place in the world.
 */
#include <gtest/gtest.h>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/SphereCollider.h"

using namespace fw;

namespace {

// Must sit on the same object as the joint to be told of the break; it keeps the number of calls
// and the last force passed.
class BreakListener : public Component {
 public:
  int breaks = 0;
  float force = 0.0f;
  void OnJointBreak(float f) override {
    ++breaks;
    force = f;
  }
};

class JointTest : public PhysicsFixture {};

TEST_F(JointTest, FixedJointHoldsBelowItsBreakForceAndBreaksAbove) {
  Rigidbody* rb = Body("Part", {0, 0, 0}, 1.0f);
  auto* joint = rb->gameObject()->AddComponent<FixedJoint>();
  joint->SetBreakForce(100.0f);
  auto* listener = rb->gameObject()->AddComponent<BreakListener>();
  // Each push counts for one step only. If they piled up, ten of them would reach 500 and break
  // the joint.
  for (int i = 0; i < 10; ++i) {
    rb->AddForce({50, 0, 0});
    Step();
  }
  EXPECT_NEAR(rb->position().x, 0.0f, 0.01f);
  EXPECT_NEAR(joint->currentForce().magnitude(), 50.0f, 1.0f);
  EXPECT_EQ(listener->breaks, 0);
  rb->AddForce({500, 0, 0});
  Step();
  EXPECT_EQ(listener->breaks, 1);
  // The listener is given the limit that was exceeded, not the 500 that was applied.
  EXPECT_FLOAT_EQ(listener->force, 100.0f);
  EXPECT_EQ(rb->GetComponent<FixedJoint>(), nullptr);  // removed
  EXPECT_EQ(physics.jointCount(), 0);
  for (int i = 0; i < 10; ++i) {
    rb->AddForce({50, 0, 0});
    Step();
  }
  // Each push of 50 on mass 1 adds 1 unit a second, so ten steps move the freed body about 1 unit
  // or more.
  EXPECT_GT(rb->position().x, 0.1f);  // free now
  EXPECT_EQ(listener->breaks, 1);
}

TEST_F(JointTest, BreakTorqueBreaksOnTwisting) {
  Rigidbody* rb = Body("Part", {0, 0, 0});
  rb->gameObject()->AddComponent<SphereCollider>(0.5f);
  auto* joint = rb->gameObject()->AddComponent<FixedJoint>();
  joint->SetBreakTorque(10.0f);
  auto* listener = rb->gameObject()->AddComponent<BreakListener>();
  rb->AddTorque({0, 5, 0});
  Step();
  EXPECT_EQ(listener->breaks, 0);
  // 5 stayed under the limit of 10; 50 goes over it. No break force is set, so the twist alone has
  // to do it.
  rb->AddTorque({0, 50, 0});
  Step();
  EXPECT_EQ(listener->breaks, 1);
}

TEST_F(JointTest, FixedJointCarriesTheConnectedBodysPartner) {
  Rigidbody* parent = Body("Body", {0, 0, 0});
  Rigidbody* child = Body("Head", {0, 1, 0});
  child->gameObject()->AddComponent<FixedJoint>()->SetConnectedBody(parent);
  parent->SetVelocity({2, 0, 0});
  Step(25);
  // Pushed off its centre, the pair tumbles about its shared centre, keeping its shape.
  EXPECT_NEAR(Vector3::Distance(child->position(), parent->position()), 1.0f, 0.01f);
  // Both masses are 1, so the parent's speed of 2 becomes 1 for the shared centre: 25 steps, or
  // 0.5 s, carry it 0.5 along x.
  EXPECT_NEAR((parent->position().x + child->position().x) * 0.5f, 0.5f, 0.02f);
}

TEST_F(JointTest, CharacterJointSwingsWithinItsLimits) {
  Physics::SetGravity({0, -10, 0});
  // An arm hanging sideways from a fixed point swings down, but only as far as its swing limit.
  Rigidbody* arm = Body("Arm", {1, 0, 0}, 1.0f, true);
  auto* joint = arm->gameObject()->AddComponent<CharacterJoint>();
  // The anchor is in the arm's own space: 1 + -1 puts the pivot at the world origin, which the
  // distance and angle below are measured from.
  joint->SetAnchor({-1, 0, 0});
  joint->SetAxis({1, 0, 0});
  joint->SetSwingAxis({0, 1, 0});
  // With the axis along x and the swing axis along y, this limits the turn about z, the way the
  // arm falls.
  joint->SetSwing2Limit({30.0f});
  Step(150);
  Vector3 dir = (arm->position() - Vector3(0, 0, 0)).normalized();
  float angle = Vector3::Angle(dir, Vector3::right());
  EXPECT_NEAR(Vector3::Distance(arm->position(), Vector3::zero()), 1.0f, 0.02f);
  EXPECT_NEAR(angle, 30.0f, 3.0f);
  // Angle has no sign, so this is what tells hanging down from swinging up.
  EXPECT_LT(arm->position().y, 0.0f);
}

TEST_F(JointTest, ConfigurableDriveSpringsBackToTheTarget) {
  Rigidbody* anchor = Body("Anchor", {0, 0, 0});
  anchor->SetIsKinematic(true);
  Rigidbody* bob = Body("Bob", {0, 0, 0}, 0.5f);
  auto* joint = bob->gameObject()->AddComponent<ConfigurableJoint>();
  joint->SetConnectedBody(anchor);
  // The turning axes are locked and the linear ones left free, so the drives alone decide where
  // the bob goes.
  joint->SetAngularXMotion(ConfigurableJointMotion::kLocked);
  joint->SetAngularYMotion(ConfigurableJointMotion::kLocked);
  joint->SetAngularZMotion(ConfigurableJointMotion::kLocked);
  JointDrive drive{200.0f, 20.0f, 1000.0f};
  joint->SetXDrive(drive);
  joint->SetYDrive(drive);
  joint->SetZDrive(drive);
  joint->SetTargetPosition({0, 1, 0});
  Step(200);
  EXPECT_NEAR(bob->position().y, 1.0f, 0.01f);
  EXPECT_NEAR(bob->position().x, 0.0f, 0.01f);
  // A stiff drive on a light body stays stable, and the maximum force caps how hard it pulls.
  JointDrive stiff{100000.0f, 10000.0f, 2.0f};
  joint->SetYDrive(stiff);
  joint->SetTargetPosition({0, 0, 0});
  Step();
  // The cap of 2 on mass 0.5 gives an acceleration of 4, so one step of 0.02 s adds 0.08,
  // downwards because the target is now below.
  EXPECT_NEAR(bob->velocity().y, -2.0f / 0.5f * 0.02f, 1e-3f);
  // The capped pull is weak for its stiffness, so the bob gets 40 s to cover 1 unit and settle.
  Step(2000);
  EXPECT_NEAR(bob->position().y, 0.0f, 0.01f);
}

TEST_F(JointTest, SlerpDriveTurnsTowardsTheTargetRotation) {
  Rigidbody* anchor = Body("Anchor", {0, 0, 0});
  anchor->SetIsKinematic(true);
  Rigidbody* bone = Body("Bone", {0, 0, 0});
  bone->gameObject()->AddComponent<SphereCollider>(0.5f);
  auto* joint = bone->gameObject()->AddComponent<ConfigurableJoint>();
  joint->SetConnectedBody(anchor);
  // The mirror of the drive test above: position is locked and rotation left free for the slerp
  // drive.
  joint->SetXMotion(ConfigurableJointMotion::kLocked);
  joint->SetYMotion(ConfigurableJointMotion::kLocked);
  joint->SetZMotion(ConfigurableJointMotion::kLocked);
  joint->SetRotationDriveMode(RotationDriveMode::kSlerp);
  joint->SetSlerpDrive({100000.0f, 10000.0f, 100000.0f});
  Quaternion target = Quaternion::Euler(0, 45, 0);
  joint->SetTargetRotation(target);
  Step(200);
  EXPECT_LT(Quaternion::Angle(bone->rotation(), target), 1.0f);
}

TEST_F(JointTest, JointWaitsForItsConnectedBodyAndLeavesWithIt) {
  Rigidbody* a = Body("A", {0, 0, 0});
  Rigidbody* b = Body("B", {1, 0, 0});
  b->gameObject()->SetActive(false);
  a->gameObject()->AddComponent<FixedJoint>()->SetConnectedBody(b);
  a->SetVelocity({1, 0, 0});
  Step(10);
  // 10 steps are 0.2 s at speed 1. The joint neither holds A to the world nor to the inactive B.
  EXPECT_NEAR(a->position().x, 0.2f, 1e-3f);  // nothing to hold it yet
  b->gameObject()->SetActive(true);
  // B lies on A's line of travel, so the pair does not tumble and the difference in x is the whole
  // distance: 1 - 0.2 = 0.8.
  Step(10);
  EXPECT_NEAR(b->position().x - a->position().x, 0.8f, 0.01f);  // the rest pose is the one it joined in
  b->gameObject()->SetActive(false);
  float x = a->position().x;
  Step(10);
  // Switching B off releases A again instead of leaving it pinned where B was.
  EXPECT_GT(a->position().x, x);
}

}  // namespace
