/*
 * Swaps the racer for loose body parts at the crash. Awake subscribes to the Wreck hub and Start
 * hides the object; OnWreck then shows it, moves it to the racer, detaches the parts, poses and
 * launches them, and has CreateJoints tie them together. From then on OnPosRequest derives the
 * wreck's position from the follow object, since the detached parts no longer share this object's
 * transform.
 */
#include "game/vehicle/WreckPhysics.h"

#include <string_view>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/vehicle/Wreck.h"

namespace frostwake {
using namespace fw;

// The order must match Part, whose values index this array and the parts array: kHead is 1 and
// stands for "Head".
const std::array<const char*, WreckPhysics::kPartCount> WreckPhysics::kPartNames = {
    "Body",          "Head",     "LeftUpperArm",  "LeftLowerArm",  "LeftHand",  "LeftUpperLeg",
    "LeftLowerLeg",  "LeftFoot", "LeftSki",       "RightFoot",     "RightHand", "RightLowerArm",
    "RightLowerLeg", "RightSki", "RightUpperArm", "RightUpperLeg", "Rocket"};

namespace {

// Indices into kPartNames.
enum Part {
  kBody,
  kHead,
  kLeftUpperArm,
  kLeftLowerArm,
  kLeftHand,
  kLeftUpperLeg,
  kLeftLowerLeg,
  kLeftFoot,
  kLeftSki,
  kRightFoot,
  kRightHand,
  kRightLowerArm,
  kRightLowerLeg,
  kRightSki,
  kRightUpperArm,
  kRightUpperLeg,
  kRocket,
};

// One link from a child to its parent. In kJoints each part except kBody is a child exactly once,
// so the links form one tree rooted at the body.
struct JointSpec {
  Part parent;
  Part child;
  bool isFixed;
};

// The two sides are not mirror images: the right hand is fixed to its lower arm and the right ski to
// the lower leg, where the left hand swings and the left ski hangs on the foot.
constexpr JointSpec kJoints[] = {
    {kBody, kHead, true},
    {kBody, kLeftUpperArm, false},
    {kLeftUpperArm, kLeftLowerArm, false},
    {kLeftLowerArm, kLeftHand, false},
    {kBody, kLeftUpperLeg, false},
    {kLeftUpperLeg, kLeftLowerLeg, false},
    {kLeftLowerLeg, kLeftFoot, false},
    {kLeftFoot, kLeftSki, true},
    {kRightLowerLeg, kRightFoot, false},
    {kRightLowerArm, kRightHand, true},
    {kRightUpperArm, kRightLowerArm, false},
    {kRightUpperLeg, kRightLowerLeg, false},
    {kRightLowerLeg, kRightSki, true},
    {kBody, kRightUpperArm, false},
    {kBody, kRightUpperLeg, false},
    {kBody, kRocket, true},
};

// Depth first, each object before its children, children in order.
Transform* FindDeep(Transform& inRoot, std::string_view inName) {
  if (inRoot.gameObject()->name() == inName) return &inRoot;
  for (Transform* child : inRoot.children())
    if (Transform* found = FindDeep(*child, inName)) return found;
  return nullptr;
}

// Works on a copy of the joint's current limit, so only the limit value becomes zero and the other
// settings are written back unchanged.
void ZeroLimit(SoftJointLimit inLimit, void (CharacterJoint::*inSet)(const SoftJointLimit&), CharacterJoint& inJoint) {
  inLimit.limit = 0.0f;
  (inJoint.*inSet)(inLimit);
}

}  // namespace

void WreckPhysics::Awake() {
  if (Transform* follow = transform().Find(kFollowName)) mFollow = follow->gameObject();
  if (auto* hub = GetComponent<Wreck>()) {
    hub->HandleWreck.Add(this, &WreckPhysics::OnWreck);
    hub->HandlePosRequest.Add(this, &WreckPhysics::OnPosRequest);
  }
}

// Hidden until the crash.
void WreckPhysics::Start() { gameObject()->SetActive(false); }

void WreckPhysics::OnWreck(GameObject* inVis, Vector3 inVelocity) {
  if (inVelocity.magnitude() > kMaxSpeed) inVelocity = inVelocity.normalized() * kMaxSpeed;
  gameObject()->SetActive(true);

  // Climbs from the visual to its topmost ancestor, whose pose the wreck takes. This happens while
  // the parts are still children, so they move along with it.
  Transform* top = inVis ? &inVis->transform() : nullptr;
  while (top && top->parent()) top = top->parent();
  if (top) transform().SetPositionAndRotation(top->position(), top->rotation());

  std::array<GameObject*, kPartCount> parts{};
  for (int i = 0; i < kPartCount; ++i) {
    Transform* part = transform().Find(kPartNames[i]);
    if (!part) continue;
    parts[i] = part->gameObject();
    part->SetParent(nullptr, true);
  }
  for (int i = 0; i < kPartCount; ++i) {
    if (!parts[i]) continue;
    // A part the skin lacks keeps the template's pose.
    if (Transform* pose = inVis ? FindDeep(inVis->transform(), kPartNames[i]) : nullptr)
      parts[i]->transform().SetPositionAndRotation(pose->position(), pose->rotation());
    // A velocity change ignores mass, so light and heavy parts are launched at the same speed.
    if (auto* body = parts[i]->GetComponent<Rigidbody>()) body->AddForce(inVelocity, ForceMode::kVelocityChange);
  }
  // Joints come after posing, so they tie the parts in the pose taken from the skin.
  CreateJoints(parts);
  // Measured after posing, so OnPosRequest starts out answering with this object's own position.
  if (GameObject* follow = mFollow.get()) mFollowOffset = follow->transform().position() - transform().position();
}

void WreckPhysics::CreateJoints(const std::array<GameObject*, kPartCount>& inParts) {
  for (const JointSpec& spec : kJoints) {
    GameObject* parent = inParts[spec.parent];
    GameObject* child = inParts[spec.child];
    // A missing part drops just the joints that name it; the rest are still made.
    if (!parent || !child) continue;
    auto* parentBody = parent->GetComponent<Rigidbody>();
    if (!parentBody || !child->GetComponent<Rigidbody>()) continue;
    Joint* joint = nullptr;
    if (spec.isFixed) {
      joint = child->AddComponent<FixedJoint>();
    } else {
      auto* character = child->AddComponent<CharacterJoint>();
      character->SetEnableProjection(true);
      ZeroLimit(character->lowTwistLimit(), &CharacterJoint::SetLowTwistLimit, *character);
      ZeroLimit(character->highTwistLimit(), &CharacterJoint::SetHighTwistLimit, *character);
      ZeroLimit(character->swing1Limit(), &CharacterJoint::SetSwing1Limit, *character);
      ZeroLimit(character->swing2Limit(), &CharacterJoint::SetSwing2Limit, *character);
      joint = character;
    }
    joint->SetEnablePreprocessing(false);
    joint->SetBreakForce(kBreakForce);
    joint->SetBreakTorque(kBreakTorque);
    joint->SetConnectedBody(parentBody);
  }
}

void WreckPhysics::OnPosRequest(Vector3& inPosition) {
  // With an offset of (0, 1, 0) and the follow object now at (14, 1, 0), the answer is (14, 0, 0).
  // Without a follow object the caller's value stays unchanged.
  if (GameObject* follow = mFollow.get()) inPosition = follow->transform().position() - mFollowOffset;
}

}  // namespace frostwake
