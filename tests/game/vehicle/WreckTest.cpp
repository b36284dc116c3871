/*
 * Checks what happens to a player's skier at death: a hidden wreck of loose parts takes over the
 * skin's pose, is jointed together and flies on. Spawn builds the racer, the visual object and the
 * skin, then fires the event that binds them, upon which SkiWreck creates the wreck from its
 * template. Die switches the racer off and fires the death, and Frames steps the loop with
 * physics. Parts leave the wreck root at death, so the fixture records them by name beforehand.
 * After that the racer's hub reports the wreck's position, which the camera follows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/fx/Ski.h"
#include "game/fx/SkiWreck.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCameraFollow.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/Wreck.h"
#include "game/vehicle/WreckMaterial.h"
#include "game/vehicle/WreckPhysics.h"
#include "support/EngineState.h"

namespace frostwake::testing {
namespace {

using fw::GameObject;
using fw::Quaternion;
using fw::Rigidbody;
using fw::Vector3;

// Where each skin part hangs (parent, local position, local yaw): a small skier, every part turned a
// little differently so a part that took the wrong pose shows.
struct SkinPart {
  const char* name;
  const char* parent;
  Vector3 local;
  float yaw;
};
// A parent must come before its children, since Spawn looks the parent up in the hierarchy built
// so far. The two sides are not mirror images: the left ski hangs from the foot, the right one
// from the lower leg.
const SkinPart kSkin[] = {
    {"Ski", "Vis", {0, 0, 0}, 0},
    {"Body", "Ski", {0, 0.9f, 0}, 5},
    {"Head", "Body", {0, 0.6f, 0.2f}, 10},
    {"LeftUpperArm", "Body", {-0.3f, 0.45f, 0}, 15},
    {"LeftLowerArm", "LeftUpperArm", {0, -0.3f, 0.2f}, 20},
    {"RightUpperArm", "Body", {0.3f, 0.45f, 0}, 25},
    {"RightLowerArm", "RightUpperArm", {0, -0.3f, 0.2f}, 30},
    {"RightHand", "RightLowerArm", {0, 0, 0.3f}, 35},
    {"LeftUpperLeg", "Body", {-0.15f, 0, 0}, 40},
    {"LeftLowerLeg", "LeftUpperLeg", {0, -0.35f, 0.3f}, 45},
    {"LeftFoot", "LeftLowerLeg", {0, -0.35f, -0.2f}, 50},
    {"LeftSki", "LeftFoot", {0, -0.15f, 0}, 55},
    {"RightUpperLeg", "Body", {0.15f, 0, 0}, 60},
    {"RightLowerLeg", "RightUpperLeg", {0, -0.35f, 0.3f}, 65},
    {"RightFoot", "RightLowerLeg", {0, -0.35f, -0.2f}, 70},
    {"RightSki", "RightLowerLeg", {0, -0.5f, 0}, 75},
    {"Rocket", "Body", {0, 0.4f, -0.3f}, 180},
    // No "LeftHand": that part keeps the wreck template's pose.
};

// The wreck template: seventeen loose boxes in a row, far from the skin's pose. Boxes big enough for
// their turning inertia to keep the joint solver's answer exact at the rest pose's lever arms.
void BuildTestWreck(GameObject& root, const std::vector<std::string>& inOnly = {}) {
  root.AddComponent<Wreck>();
  root.AddComponent<WreckPhysics>();
  root.AddComponent<WreckMaterial>();
  float x = 0.0f;
  for (const char* name : WreckPhysics::kPartNames) {
    // An empty list means every part; otherwise the template holds just the named ones, as the
    // joint strength test needs.
    if (!inOnly.empty() && std::find(inOnly.begin(), inOnly.end(), name) == inOnly.end()) continue;
    GameObject* part = GameObject::Create(name, &root);
    // The x grows before it is used, so the parts stand at 2, 4 and so on up to 34. At that
    // spacing the 0.4 boxes do not touch in the template.
    part->transform().SetLocalPosition(Vector3(x += 2.0f, 0, 0));
    part->AddComponent<fw::MeshRenderer>();
    part->AddComponent<fw::BoxCollider>(Vector3(0.4f, 0.4f, 0.4f));
    auto* body = part->AddComponent<Rigidbody>();
    // Without gravity the launch velocity stays the one the tests can compare against, and no
    // ground is needed.
    body->SetUseGravity(false);
    body->SetAngularDrag(0.0f);
  }
}

// The pointers describe one spawned racer at a time. A second Spawn overwrites them without
// removing the first racer, so a test that needs an empty world in between calls Clear.
class WreckTest : public ::testing::Test {
 protected:
  // One frame's time in seconds; 25 frames make half a second of flight.
  static constexpr float kDt = 0.02f;
  // A place and a yaw away from the origin, so a wreck left at its template pose cannot pass for
  // one moved to the skier.
  const Vector3 kVisualAt{3, 4, 5};
  const Quaternion kVisualRot = Quaternion::Euler(0, 30, 0);

  WreckTest() {
    testsupport::ResetEngineState();
    fw::Physics::ResetSettings();
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&physics);
    // A bare racer: its player components miss their race and stats, which they say.
    fw::LogCapture::SetEcho(false);
    // Both templates must be registered before Spawn: binding a player's visual creates the wreck
    // from the first, and the player's camera comes from the second.
    fw::Resources::AddTemplate(SkiWreck::kWreckPath, [](GameObject& root) { BuildTestWreck(root); });
    fw::Resources::AddTemplate(Player::kCameraPath, [](GameObject& root) {
      root.AddComponent<PlayerCamera>();
      root.AddComponent<PlayerCameraFollow>();
    });
  }
  ~WreckTest() override {
    // The loop was given the address of physics, which is destroyed before it as the later member,
    // so the loop has to let go here.
    loop.Shutdown();
    fw::Physics::ResetSettings();
    fw::LogCapture::SetEcho(true);
  }

  // The racer, and its visual object with the skin under "Vis", bound as the visual loader binds it.
  void Spawn(bool inIsPlayer) {
    racer = GameObject::Create("Racer");
    vehicle = racer->AddComponent<Vehicle>();
    // Added before the visual is bound further down, because binding is where SkiWreck decides
    // whether this racer gets a wreck.
    if (inIsPlayer) racer->AddComponent<Player>();
    visual = GameObject::Create("Visual");
    visual->transform().SetPositionAndRotation(kVisualAt, kVisualRot);
    ski = visual->AddComponent<Ski>();
    wreck = visual->AddComponent<SkiWreck>();
    GameObject* vis = GameObject::Create("Vis", visual);
    vis->transform().SetLocalPosition(Vector3(0, 0.15f, 0));
    for (const SkinPart& p : kSkin) {
      // Find takes a path of names joined by slashes and starting below Vis. Vis is the starting
      // point itself and so needs its own case.
      fw::Transform* parent =
          std::string(p.parent) == "Vis" ? &vis->transform() : vis->transform().Find(Path(p.parent));
      GameObject* part = GameObject::Create(p.name, parent->gameObject());
      part->transform().SetLocalPosition(p.local);
      part->transform().SetLocalRotation(Quaternion::Euler(0, p.yaw, 0));
    }
    // This one event sets off the binding: by the time it returns, a player's wreck exists and its
    // parts can be collected.
    ski->FireSetVehicle(vehicle);
    if (TheWreck())
      for (fw::Transform* part : TheWreck()->transform().children())
        parts[part->gameObject()->name()] = part->gameObject();
    Frames(1);
  }
  static std::string Path(const std::string& inName) {
    // Walks up the table until it meets Vis: "Head" hangs on "Body", that on "Ski", that on Vis,
    // which gives "Ski/Body/Head".
    for (const SkinPart& p : kSkin)
      if (inName == p.name) return std::string(p.parent) == "Vis" ? inName : Path(p.parent) + "/" + inName;
    // A name missing from the table, such as "LeftHand", is returned as it is. Find then has
    // nothing to match, and SkinPartObject returns null.
    return inName;
  }
  GameObject* SkinPartObject(const char* inName) const {
    fw::Transform* t = visual->transform().Find("Vis/" + Path(inName));
    return t ? t->gameObject() : nullptr;
  }
  // The wreck's parts by name, kept from before they leave the wreck.
  GameObject* Part(const char* inName) const {
    auto it = parts.find(inName);
    return it == parts.end() ? nullptr : it->second;
  }
  // Null before Spawn and for a computer racer, so callers that may meet either case must test it.
  Wreck* TheWreck() const { return wreck ? wreck->mWreck : nullptr; }
  // Everything one spawn made, gone before the next.
  void Clear() {
    // The parts are destroyed one by one because after a death they are no longer children of the
    // wreck and would outlive it.
    for (auto& [name, part] : parts) fw::DestroyImmediate(part);
    parts.clear();
    if (TheWreck()) fw::DestroyImmediate(TheWreck()->gameObject());
    fw::DestroyImmediate(visual);
    fw::DestroyImmediate(racer);
    // TheWreck reads through this pointer, so it must not be left pointing at the destroyed
    // component.
    wreck = nullptr;
  }
  // The crash: the racer object is switched off and its hub tells of the death.
  void Die(const Vector3& inVelocity) {
    // The death is fired from a racer that is already inactive, so the wreck and the camera must
    // react to it without the racer being active.
    racer->SetActive(false);
    vehicle->FireDeath(inVelocity);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(kDt);
  }

  fw::World world;
  fw::GameLoop loop{world};
  fw::PhysicsWorld physics;
  GameObject* racer = nullptr;
  Vehicle* vehicle = nullptr;
  GameObject* visual = nullptr;
  Ski* ski = nullptr;
  SkiWreck* wreck = nullptr;
  std::map<std::string, GameObject*> parts;
};

TEST_F(WreckTest, ThePlayersWreckWaitsHiddenAComputerRacerGetsNone) {
  Spawn(false);
  EXPECT_FALSE(wreck->mIsPlayer);
  EXPECT_EQ(TheWreck(), nullptr);
  Die(Vector3(0, 0, 50));
  // A few frames are run so that a wreck created late, and not directly at the death, would be
  // found as well.
  Frames(3);
  EXPECT_TRUE(world.FindObjectsOfType<Wreck>(true).empty());

  // A fresh racer with a Player component; the computer racer from above stays in the world but is
  // no longer referred to.
  Spawn(true);
  EXPECT_TRUE(wreck->mIsPlayer);
  ASSERT_NE(TheWreck(), nullptr);
  EXPECT_EQ(wreck->mWreck, TheWreck());
  // The wreck is made at binding and kept inactive, so it is ready at the crash and out of sight
  // until then.
  EXPECT_FALSE(TheWreck()->gameObject()->activeSelf());
}

TEST_F(WreckTest, ThePaintReachesTheWreckBeforeAndAfterItExists) {
  auto first = std::make_shared<fw::Material>(fw::Color::red());
  auto second = std::make_shared<fw::Material>(fw::Color::blue());
  // Set up by hand and not through Spawn, because the first paint has to arrive before
  // FireSetVehicle, which Spawn calls itself.
  racer = GameObject::Create("Racer");
  vehicle = racer->AddComponent<Vehicle>();
  racer->AddComponent<Player>();
  visual = GameObject::Create("Visual");
  ski = visual->AddComponent<Ski>();
  wreck = visual->AddComponent<SkiWreck>();
  // Painted before the racer is known: remembered, then handed on once the wreck exists.
  ski->FireMaterialSet(first.get());
  ski->FireSetVehicle(vehicle);
  // Walks the wreck's children, so it works only before a death, while the parts still hang there.
  auto painted = [&](fw::Material* inMaterial) {
    for (fw::Transform* part : TheWreck()->transform().children())
      if (part->gameObject()->GetComponent<fw::MeshRenderer>()->sharedMaterial() != inMaterial) return false;
    // The count keeps a wreck with no parts from passing, as the loop above would then have
    // compared nothing.
    return TheWreck()->transform().childCount() == WreckPhysics::kPartCount;
  };
  EXPECT_TRUE(painted(first.get()));
  ski->FireMaterialSet(second.get());
  EXPECT_TRUE(painted(second.get()));
}

TEST_F(WreckTest, PartsTakeTheSkiersPoseAndFlyOnAtTheCappedVelocity) {
  struct Case {
    Vector3 velocity;
    Vector3 expected;
  };
  // The speed is capped at 75 and the direction kept. (-60, 80, 0) has length 100, so it is scaled
  // by 0.75 to (-45, 60, 0); capping each axis would have given (-60, 75, 0). (24, 0, 32) has
  // length 40 and passes unchanged.
  for (const Case& c : {Case{Vector3(0, 0, 120), Vector3(0, 0, 75)}, Case{Vector3(24, 0, 32), Vector3(24, 0, 32)},
                        Case{Vector3(-60, 80, 0), Vector3(-45, 60, 0)}}) {
    SCOPED_TRACE(c.velocity.z);
    Clear();
    Spawn(true);
    // Worked out before the death, while LeftHand is still a child that Find can reach. The
    // template's local position is turned and shifted by the visual's pose, where the wreck root
    // will be put.
    const Vector3 handTemplatePos = kVisualAt + kVisualRot * TheWreck()->transform().Find("LeftHand")->localPosition();
    Die(c.velocity);
    EXPECT_TRUE(TheWreck()->gameObject()->activeSelf());
    // The parts now move as bodies of their own; left under the root, they would also be carried
    // along by any move of it.
    EXPECT_EQ(TheWreck()->transform().childCount(), 0);
    EXPECT_TRUE((TheWreck()->transform().position() - kVisualAt).magnitude() < 1e-4f);
    for (const char* name : WreckPhysics::kPartNames) {
      SCOPED_TRACE(name);
      GameObject* part = Part(name);
      ASSERT_NE(part, nullptr);
      if (GameObject* skin = SkinPartObject(name)) {
        EXPECT_LT((part->transform().position() - skin->transform().position()).magnitude(), 1e-4f);
        // For unit quaternions the dot product is the cosine of half the angle between them, so
        // this allows about half a degree.
        EXPECT_GT(Quaternion::Dot(part->transform().rotation(), skin->transform().rotation()), 0.99999f);
      } else {
        // The skin has no such part: the template's pose, moved with the wreck.
        EXPECT_LT((part->transform().position() - handTemplatePos).magnitude(), 1e-4f);
      }
    }
    Frames(1);
    // Each part near the launch velocity (touching parts nudge each other), and together exactly at
    // it: the parts weigh the same, and what they do to each other cancels out.
    Vector3 mean;
    for (const char* name : WreckPhysics::kPartNames) {
      SCOPED_TRACE(name);
      const Vector3 v = Part(name)->GetComponent<Rigidbody>()->velocity();
      // After the first physics step the parts may differ a little, so this bound is loose; the
      // mean below is held five hundred times tighter.
      EXPECT_LT((v - c.expected).magnitude(), 0.5f);
      mean += v / static_cast<float>(WreckPhysics::kPartCount);
    }
    EXPECT_LT((mean - c.expected).magnitude(), 1e-3f);
  }
}

TEST_F(WreckTest, TheJointsFollowThePartTable) {
  Spawn(true);
  Die(Vector3(0, 0, 10));
  struct Row {
    const char* parent;
    const char* child;
    bool isFixed;
  };
  // Five links are rigid and eleven are character joints. The sides differ here too: the left hand
  // is on a character joint while the right hand is fixed, and the right ski hangs from the lower
  // leg.
  const Row rows[] = {{"Body", "Head", true},
                      {"Body", "LeftUpperArm", false},
                      {"LeftUpperArm", "LeftLowerArm", false},
                      {"LeftLowerArm", "LeftHand", false},
                      {"Body", "LeftUpperLeg", false},
                      {"LeftUpperLeg", "LeftLowerLeg", false},
                      {"LeftLowerLeg", "LeftFoot", false},
                      {"LeftFoot", "LeftSki", true},
                      {"RightLowerLeg", "RightFoot", false},
                      {"RightLowerArm", "RightHand", true},
                      {"RightUpperArm", "RightLowerArm", false},
                      {"RightUpperLeg", "RightLowerLeg", false},
                      {"RightLowerLeg", "RightSki", true},
                      {"Body", "RightUpperArm", false},
                      {"Body", "RightUpperLeg", false},
                      {"Body", "Rocket", true}};
  int joints = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.child);
    GameObject* child = Part(row.child);
    auto all = child->GetComponents<fw::Joint>();
    // The joint component sits on the child and names the parent as its connected body, so a part
    // has exactly one joint, to the part it hangs from.
    ASSERT_EQ(all.size(), 1u);
    fw::Joint* joint = all.front();
    ++joints;
    EXPECT_EQ(joint->connectedBody(), Part(row.parent)->GetComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(joint->breakForce(), 1000.0f);
    EXPECT_FLOAT_EQ(joint->breakTorque(), 1000.0f);
    EXPECT_FALSE(joint->enablePreprocessing());
    // The cast gives null for anything but a character joint, which tells the two kinds in the
    // table apart.
    auto* character = dynamic_cast<fw::CharacterJoint*>(joint);
    EXPECT_EQ(character == nullptr, row.isFixed);
    if (character) {
      EXPECT_TRUE(character->enableProjection());
      for (const fw::SoftJointLimit& l : {character->lowTwistLimit(), character->highTwistLimit(),
                                          character->swing1Limit(), character->swing2Limit()})
        EXPECT_EQ(l.limit, 0.0f);
    }
  }
  // Seventeen parts hanging together as a tree need sixteen joints. Body is the root and therefore
  // carries none of its own.
  EXPECT_EQ(joints, 16);
  EXPECT_TRUE(Part("Body")->GetComponents<fw::Joint>().empty());
  // The components exist straight after the death, but the physics world is counted after
  // stepping. The count of 16 also shows that no joint broke on the way.
  Frames(2);
  EXPECT_EQ(physics.jointCount(), 16);
}

TEST_F(WreckTest, AJointHoldsBelowAThousandAndBreaksAbove) {
  // Just the body and the head, so the one joint between them carries the whole pull.
  fw::Resources::AddTemplate(SkiWreck::kWreckPath, [](GameObject& root) { BuildTestWreck(root, {"Body", "Head"}); });
  Spawn(true);
  Die(Vector3::zero());
  Frames(2);  // the joints are in the world
  Rigidbody* head = Part("Head")->GetComponent<Rigidbody>();
  Rigidbody* body = Part("Body")->GetComponent<Rigidbody>();
  // Head and body pulled apart: the head's joint alone carries the pull.
  auto pull = [&](float inForce, int inSteps) {
    // Taken once per pull and kept for all its steps. The two forces are equal and opposite, so
    // the pair is stretched and not carried off as a whole.
    const Vector3 apart = (head->position() - body->position()).normalized();
    for (int i = 0; i < inSteps; ++i) {
      head->AddForce(apart * inForce);
      body->AddForce(apart * -inForce);
      Frames(1);
    }
  };
  // 900 stays below the break force of 1000, even when repeated for ten frames: the limit applies
  // to the load of a step and does not add up over time.
  pull(900.0f, 10);
  ASSERT_EQ(Part("Head")->GetComponents<fw::Joint>().size(), 1u);
  EXPECT_EQ(physics.jointCount(), 1);
  const float held = Vector3::Distance(head->position(), body->position());
  // One frame above the limit is enough. Breaking removes the component from the head as well as
  // the joint from the physics world.
  pull(1100.0f, 1);
  EXPECT_TRUE(Part("Head")->GetComponents<fw::Joint>().empty());
  EXPECT_EQ(physics.jointCount(), 0);
  // The same pull now meets no joint. The growing distance shows the parts are really free, not
  // just that the joint is missing from the lists.
  pull(1100.0f, 10);
  EXPECT_GT(Vector3::Distance(head->position(), body->position()), held + 0.1f);
}

TEST_F(WreckTest, AfterDeathTheRacerHubReportsTheWreckRidingWithTheRocket) {
  Spawn(true);
  std::vector<std::pair<Vector3, Quaternion>> reports;
  // Added before the death so that the report fired during Die itself is caught too.
  vehicle->HandleTransformUpdated.Add([&](Vector3 inPos, Quaternion inRot) { reports.emplace_back(inPos, inRot); });
  Die(Vector3(40, 0, 0));
  // At once, where the wreck root was: the skier's visual object.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_LT((reports[0].first - kVisualAt).magnitude(), 1e-4f);
  EXPECT_GT(Quaternion::Dot(reports[0].second, kVisualRot), 0.99999f);
  Frames(25);
  // One report at the death and one for each of the 25 frames.
  ASSERT_EQ(reports.size(), 26u);
  auto* physicsPart = TheWreck()->GetComponent<WreckPhysics>();
  const Vector3 rocket = Part("Rocket")->transform().position();
  // The reported place is the rocket's position minus a fixed offset, which makes the first report
  // agree with the root's place although the rocket sits elsewhere on the body.
  EXPECT_LT((reports.back().first - (rocket - physicsPart->mFollowOffset)).magnitude(), 1e-4f);
  // 40 per second over 25 frames of 0.02 s comes to 20; the margin leaves room for parts nudging
  // each other.
  EXPECT_NEAR(reports.back().first.x - kVisualAt.x, 40.0f * 25 * kDt, 0.5f);
  // Only the position rides with the rocket. The rotation stays that of the visual object,
  // whatever way the rocket itself is turned.
  EXPECT_GT(Quaternion::Dot(reports.back().second, kVisualRot), 0.99999f);
}

TEST_F(WreckTest, TheCameraWatchesTheWreckFlyOn) {
  Spawn(true);
  PlayerCameraFollow* follow = racer->GetComponent<Player>()->camera()->GetComponent<PlayerCameraFollow>();
  fw::Transform& rig = follow->transform();
  // Gives the camera a racer position to follow before the crash, so the place noted next is where
  // it really stood.
  vehicle->FireTransformUpdated(kVisualAt, kVisualRot);
  Frames(1);
  const Vector3 diedAt = rig.position();
  Die(Vector3(0, 0, 30));
  // Ten frames are 0.2 s, in which the wreck covers about 6 units. The camera has to move by more
  // than 1 of them.
  Frames(10);
  // It keeps some of the wreck's motion at first ...
  EXPECT_GT(Vector3::Distance(rig.position(), diedAt), 1.0f);
  Frames(90);
  // ... then stands, looking at the wreck that flew on.
  const Vector3 wreckAt =
      Part("Rocket")->transform().position() - TheWreck()->GetComponent<WreckPhysics>()->mFollowOffset;
  const Vector3 look = (wreckAt - rig.position()).normalized();
  // The dot product of the two unit directions is the cosine of the angle between them, so the
  // view may be off by at most about 2.6 degrees.
  EXPECT_GT(Vector3::Dot(rig.rotation() * Vector3::forward(), look), 0.999f);
  // After 100 frames, or 2 s at 30 per second, the wreck is about 60 units on. A camera still
  // following it would be much nearer than 30.
  EXPECT_GT(Vector3::Distance(wreckAt, rig.position()), 30.0f);
}

}  // namespace
}  // namespace frostwake::testing
