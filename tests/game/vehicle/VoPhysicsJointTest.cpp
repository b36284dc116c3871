/*
 * Checks that VoPhysicsJoint links two objects with a driven joint and that VoPhysicsJointRig
 * steers such joints through control objects. AddJoint creates a parent and a child and puts the
 * component on a third object; the joints themselves end up on a holder object beneath that third
 * one. The rig gathers the joints on its own object, makes a control for each, and on a frame of
 * the loop copies the controls' rotations into the joints' targets. The world, loop and physics
 * are shared by the fixture, and physics must be added to the loop before frames run.
 */
#include <gtest/gtest.h>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/vehicle/VoPhysicsJoint.h"
#include "game/vehicle/VoPhysicsJointRig.h"
#include "support/EngineState.h"

namespace frostwake::testing {
namespace {

using fw::GameObject;
using fw::Quaternion;
using fw::Vector3;

class VoPhysicsJointTest : public ::testing::Test {
 protected:
  // Physics settings are reset on the way in and on the way out, so neither an earlier test's
  // values nor this one's carry over.
  VoPhysicsJointTest() {
    testsupport::ResetEngineState();
    fw::Physics::ResetSettings();
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&physics);
    fw::LogCapture::SetEcho(false);
  }
  ~VoPhysicsJointTest() override {
    // Members are destroyed in reverse order, so physics goes before the loop that was given its
    // address. Shutting the loop down first ends its use of physics while both still exist.
    loop.Shutdown();
    fw::Physics::ResetSettings();
    fw::LogCapture::SetEcho(true);
  }
  // A joint between two new objects, on a third.
  VoPhysicsJoint* AddJoint(GameObject& inOn, const char* inParent, const char* inChild, const Vector3& inChildAt) {
    GameObject* parent = GameObject::Create(inParent);
    GameObject* child = GameObject::Create(inChild);
    // The child gets a position and a turn of its own, so a joint created at the origin or at the
    // parent would be noticed.
    child->transform().SetPositionAndRotation(inChildAt, Quaternion::Euler(0, 20, 0));
    fw::World::BuildScope scope(world);
    return inOn.AddComponent<VoPhysicsJoint>(parent, child);
  }

  fw::World world;
  fw::GameLoop loop{world};
  fw::PhysicsWorld physics;
};

TEST_F(VoPhysicsJointTest, AJointWithoutAChildSaysSo) {
  // Added without a parent and child. The accessors then fall back to "error", identity and zero,
  // so callers get usable values and not a null access.
  auto* joint = GameObject::Create("Arm")->AddComponent<VoPhysicsJoint>();
  EXPECT_EQ(joint->jointName(), "error");
  EXPECT_TRUE(fw::LogCapture::Contains("VoJoint: mChild not set"));
  EXPECT_EQ(joint->jointRotation(), Quaternion::identity());
  EXPECT_EQ(joint->jointPos(), Vector3::zero());
  joint->SetJointRotation(Quaternion::Euler(0, 90, 0));  // no joint: ignored
}

TEST_F(VoPhysicsJointTest, CreationPutsTheJointsOnAnObjectOfTheirOwnAtTheChild) {
  GameObject* owner = GameObject::Create("Doll");
  VoPhysicsJoint* joint = AddJoint(*owner, "Upper", "Lower", Vector3(1, 2, 3));
  EXPECT_EQ(joint->jointName(), "Lower");
  EXPECT_EQ(joint->jointPos(), Vector3(1, 2, 3));
  EXPECT_EQ(joint->jointRotation(), Quaternion::Euler(0, 20, 0));
  // Both objects were created bare, so these bodies were added by the joint when it was set up.
  EXPECT_NE(joint->mParent->GetComponent<fw::Rigidbody>(), nullptr);
  EXPECT_NE(joint->mChild->GetComponent<fw::Rigidbody>(), nullptr);

  // The holder's name is the parent's name, the child's name and "Joint" run together, and it sits
  // directly under the owner.
  fw::Transform* holder = owner->transform().Find("UpperLowerJoint");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->position(), Vector3(1, 2, 3));
  auto* fixed = holder->gameObject()->GetComponent<fw::FixedJoint>();
  auto* drive = joint->configurableJoint();
  ASSERT_NE(fixed, nullptr);
  ASSERT_NE(drive, nullptr);
  // The link runs in two steps: the holder is fixed rigidly to the parent, and the configurable
  // joint on the holder connects to the child. Bending therefore happens between holder and child.
  EXPECT_EQ(fixed->connectedBody(), joint->mParent->GetComponent<fw::Rigidbody>());
  EXPECT_EQ(drive->connectedBody(), joint->mChild->GetComponent<fw::Rigidbody>());
  // With all three linear axes locked the child cannot slide away from the holder; the slerp drive
  // is left to turn it.
  EXPECT_EQ(drive->xMotion(), fw::ConfigurableJointMotion::kLocked);
  EXPECT_EQ(drive->yMotion(), fw::ConfigurableJointMotion::kLocked);
  EXPECT_EQ(drive->zMotion(), fw::ConfigurableJointMotion::kLocked);
  EXPECT_EQ(drive->rotationDriveMode(), fw::RotationDriveMode::kSlerp);
  EXPECT_FLOAT_EQ(drive->slerpDrive().positionSpring, 100000.0f);
  EXPECT_FLOAT_EQ(drive->slerpDrive().positionDamper, 10000.0f);
  EXPECT_FLOAT_EQ(drive->slerpDrive().maximumForce, 100000.0f);

  const Quaternion target = Quaternion::Euler(30, 0, 0);
  joint->SetTargetRotaion(target);
  EXPECT_EQ(drive->targetRotation(), target);
}

TEST_F(VoPhysicsJointTest, TheRigsControlsDriveTheJointsUntilTheRigIsGone) {
  GameObject* owner = GameObject::Create("Doll");
  VoPhysicsJoint* elbow = AddJoint(*owner, "UpperArm", "LowerArm", Vector3(1, 0, 0));
  VoPhysicsJoint* knee = AddJoint(*owner, "UpperLeg", "LowerLeg", Vector3(0, -1, 0));
  auto* rig = owner->AddComponent<VoPhysicsJointRig>();
  EXPECT_FLOAT_EQ(rig->mControlRadius, 1.0f);
  rig->CreateRig();
  // Both joints sit on the owner, which is where the rig finds them. Joints, controls and the
  // indices used below run in the order in which the joints were added.
  ASSERT_EQ(rig->mJoints.size(), 2u);
  ASSERT_EQ(rig->mRig.size(), 2u);
  EXPECT_EQ(rig->mRigObject->name(), "DollRig");
  // A control carries its joint's name, which is the name of the joint's child.
  EXPECT_EQ(rig->mRig[0]->name(), "LowerArm");
  EXPECT_EQ(rig->mRig[1]->name(), "LowerLeg");
  EXPECT_EQ(rig->mRig[1]->transform().position(), Vector3(0, -1, 0));
  EXPECT_EQ(rig->mRig[1]->transform().parent(), &rig->mRigObject->transform());

  // A second build replaces the first rig.
  fw::WeakRef<GameObject> firstRig = rig->mRigObject;
  rig->CreateRig();
  // A WeakRef tests false once its object is destroyed, so this shows that the old rig is really
  // gone and not merely forgotten.
  EXPECT_FALSE(firstRig);
  EXPECT_TRUE(rig->mRigObject);

  const Quaternion bend = Quaternion::Euler(0, 0, 40);
  rig->mRig[0]->transform().SetRotation(bend);
  loop.Frame(0.02f);
  EXPECT_EQ(elbow->configurableJoint()->targetRotation(), bend);
  // The knee's control was not turned by the test, yet its joint still has that control's rotation
  // as its target.
  EXPECT_EQ(knee->configurableJoint()->targetRotation(), rig->mRig[1]->transform().rotation());

  // The rig object is destroyed behind the component's back. The next frame must notice that and
  // drop both lists, or it would go on reading controls that no longer exist.
  fw::DestroyImmediate(rig->mRigObject.get());
  loop.Frame(0.02f);
  EXPECT_FALSE(rig->mRigObject);
  EXPECT_TRUE(rig->mJoints.empty());
  EXPECT_TRUE(rig->mRig.empty());
}

}  // namespace
}  // namespace frostwake::testing
