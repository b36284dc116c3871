/*
 * Checks which contact calls the physics step sends, to whom and in what order. Tests build a
 * small scene of bodies, colliders and triggers, hang recorders on the objects that should hear,
 * advance the world with Step, then compare what was logged. The recorders of a test write to one
 * shared log, so a comparison covers the order between objects as well as the calls themselves.
 * Steps last 0.02 s, so a body at speed 10 moves 0.2 per step, and step counts are chosen from
 * that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"

using namespace fw;

namespace {

// Writes every contact call it gets as "<object>:<call>:<other>".
class Recorder : public Component {
 public:
  // Stay calls are asked for here, and HearStays can switch them off and on again while a contact
  // lasts.
  Recorder() { SetReceivesContactStay(true); }
  void HearStays(bool hear) { SetReceivesContactStay(hear); }
  // Borrowed from the fixture and not checked for null in Write, so it must be set before the
  // first step that can bring a contact.
  std::vector<std::string>* log = nullptr;
  // Copies, so that velocities and contact points can still be examined after the step that
  // reported them.
  std::vector<Collision> enters;
  void OnCollisionEnter(const Collision& c) override {
    enters.push_back(c);
    Write("CollisionEnter", c.gameObject);
  }
  void OnCollisionStay(const Collision& c) override { Write("CollisionStay", c.gameObject); }
  void OnCollisionExit(const Collision& c) override { Write("CollisionExit", c.gameObject); }
  void OnTriggerEnter(Collider* o) override { Write("TriggerEnter", o->gameObject()); }
  void OnTriggerStay(Collider* o) override { Write("TriggerStay", o->gameObject()); }
  void OnTriggerExit(Collider* o) override { Write("TriggerExit", o->gameObject()); }

 private:
  void Write(const char* what, GameObject* other) {
    log->push_back(gameObject()->name() + ":" + what + ":" + other->name());
  }
};

class ContactTest : public PhysicsFixture {
 protected:
  // The log pointer is set right after the component is added, before any step can call it.
  Recorder* Record(GameObject* g) {
    auto* r = g->AddComponent<Recorder>();
    r->log = &log;
    return r;
  }
  // The log without the stay calls.
  std::vector<std::string> Changes() const {
    // Drops any entry containing "Stay" anywhere, so an object with that in its name would vanish
    // from the result too.
    std::vector<std::string> out;
    for (const auto& s : log)
      if (s.find("Stay") == std::string::npos) out.push_back(s);
    return out;
  }
  // Matches whole entries, so object, call and partner must all agree.
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
  std::vector<std::string> log;
};

// The centres start 2 apart and the radii sum to 1, leaving a gap of 1. Closing at 10 covers 0.2 a
// step, so they meet after about 5 of the 20 steps and have the rest to settle.
TEST_F(ContactTest, HeadOnCollisionReportsClosingSpeedToBoth) {
  Rigidbody* a = Body("A", {-1, 0, 0});
  a->gameObject()->AddComponent<SphereCollider>(0.5f);
  Rigidbody* b = Body("B", {1, 0, 0});
  b->gameObject()->AddComponent<SphereCollider>(0.5f);
  Recorder* ra = Record(a->gameObject());
  Recorder* rb = Record(b->gameObject());
  a->SetVelocity({5, 0, 0});
  b->SetVelocity({-5, 0, 0});
  Step(20);
  ASSERT_EQ(ra->enters.size(), 1u);
  ASSERT_EQ(rb->enters.size(), 1u);
  const Collision& ca = ra->enters[0];
  EXPECT_NEAR(ca.relativeVelocity.magnitude(), 10.0f, 1e-3f);
  EXPECT_NEAR(ca.relativeVelocity.x, -10.0f, 1e-3f);  // the other's velocity seen from this body
  EXPECT_EQ(rb->enters[0].relativeVelocity, -ca.relativeVelocity);
  EXPECT_EQ(ca.rigidbody, b);
  EXPECT_EQ(ca.collider, b->GetComponent<SphereCollider>());
  ASSERT_GE(ca.contactCount(), 1);
  EXPECT_NEAR(ca.contacts[0].normal.x, -1.0f, 1e-3f);  // from the other towards this one
  EXPECT_NEAR(ca.contacts[0].point.x, 0.0f, 0.1f);
  EXPECT_NEAR(rb->enters[0].contacts[0].normal.x, 1.0f, 1e-3f);
  // Equal bodies without bounce come to rest together; pulled apart, the contact ends for both.
  EXPECT_NEAR(a->velocity().x, 0.0f, 0.2f);
  EXPECT_EQ(Count("A:CollisionExit:B"), 0);
  // Their speeds now part them by 0.2 a step, so 5 steps open a gap of about 1.
  a->SetVelocity({-5, 0, 0});
  b->SetVelocity({5, 0, 0});
  Step(5);
  EXPECT_EQ(Count("A:CollisionExit:B"), 1);
  EXPECT_EQ(Count("B:CollisionExit:A"), 1);
}

TEST_F(ContactTest, TriggerEnterStayAndExitInOrderEitherWayRound) {
  GameObject* gate = GameObject::Create("Gate");
  gate->transform().SetPosition({5, 0, 0});
  // The box spans x from 4.5 to 5.5, so a racer of radius 0.5 overlaps it while its centre is
  // between 4 and 6. A hundred steps carry it to 20, well past the gate.
  gate->AddComponent<BoxCollider>(Vector3(1, 4, 4))->SetIsTrigger(true);
  Record(gate);
  Rigidbody* racer = Body("Racer", {0, 0, 0});
  racer->gameObject()->AddComponent<SphereCollider>(0.5f);
  Record(racer->gameObject());
  racer->SetVelocity({10, 0, 0});
  Step(100);
  std::vector<std::string> expected = {"Gate:TriggerEnter:Racer", "Racer:TriggerEnter:Gate", "Gate:TriggerExit:Racer",
                                       "Racer:TriggerExit:Gate"};
  EXPECT_EQ(Changes(), expected);
  // Two units of width at 0.2 a step: a few steps inside, each reported to both.
  EXPECT_GE(Count("Gate:TriggerStay:Racer"), 5);
  EXPECT_EQ(Count("Gate:TriggerStay:Racer"), Count("Racer:TriggerStay:Gate"));
  EXPECT_NEAR(racer->velocity().x, 10.0f, 1e-4f);  // a trigger does not push
}

TEST_F(ContactTest, ManyZonesEnteredInOneStepAreReportedInCreationOrder) {
  // Overlapping zones, made in an order their places do not follow, some turned; one far away.
  struct Zone {
    const char* name;
    float x, yaw;
  };
  // The racer spans x from 5 to 6 and overlaps all but Far. Sorted by x the four would read Z4,
  // Z2, Z3, Z1, so a report following position instead of creation fails.
  for (const Zone& z : {Zone{"Z1", 6.0f, 0.0f}, Zone{"Z2", 5.0f, 45.0f}, Zone{"Z3", 5.5f, 30.0f},
                        Zone{"Far", 60.0f, 0.0f}, Zone{"Z4", 4.8f, 80.0f}}) {
    GameObject* g = GameObject::Create(z.name);
    g->transform().SetPositionAndRotation({z.x, 0, 0}, Quaternion::Euler({0, z.yaw, 0}));
    g->AddComponent<BoxCollider>(Vector3(2, 2, 2))->SetIsTrigger(true);
  }
  Rigidbody* racer = Body("Racer", {5.5f, 0, 0});
  racer->gameObject()->AddComponent<SphereCollider>(0.5f);
  Record(racer->gameObject());
  Step();
  EXPECT_EQ(Changes(), (std::vector<std::string>{"Racer:TriggerEnter:Z1", "Racer:TriggerEnter:Z2",
                                                 "Racer:TriggerEnter:Z3", "Racer:TriggerEnter:Z4"}));
  // Leaves only the exits for the next comparison.
  log.clear();
  // One jump leaves all four zones in the same step, and 30 is still short of Far, which begins at
  // 59.
  racer->transform().SetPosition({30, 0, 0});
  Step();
  EXPECT_EQ(Changes(), (std::vector<std::string>{"Racer:TriggerExit:Z1", "Racer:TriggerExit:Z2", "Racer:TriggerExit:Z3",
                                                 "Racer:TriggerExit:Z4"}));
}

TEST_F(ContactTest, BodyAtRestOnAFixedBlockStaysInTouchWhileAsleep) {
  GameObject* block = GameObject::Create("Block");
  block->transform().SetPosition({0, -0.5f, 0});
  block->AddComponent<BoxCollider>(Vector3(10, 1, 10));
  // The block's top is at y 0 and the crate's underside starts at 0.1, so it drops a little before
  // touching.
  Rigidbody* crate = Body("Crate", {0, 0.6f, 0}, 1.0f, true);
  crate->gameObject()->AddComponent<BoxCollider>(Vector3(1, 1, 1));
  Record(crate->gameObject());
  Step(300);
  EXPECT_TRUE(crate->IsSleeping());
  EXPECT_EQ(Changes(), std::vector<std::string>{"Crate:CollisionEnter:Block"});
  // More than 250 stays in 300 steps means they must go on after the crate falls asleep.
  EXPECT_GT(Count("Crate:CollisionStay:Block"), 250);
  // Woken by a push, it slides off the block and the contact ends.
  crate->SetVelocity({20, 0, 0});
  // At 20 it would cover 0.4 a step without friction and clear the edge, 5.5 from its start, in
  // about 14 steps. Sixty leave room for friction.
  Step(60);
  EXPECT_EQ(Changes(), (std::vector<std::string>{"Crate:CollisionEnter:Block", "Crate:CollisionExit:Block"}));
}

TEST_F(ContactTest, ListenersAddedRemovedOrTurnedAwayMidContactAreHeardOrNot) {
  GameObject* zone = GameObject::Create("Zone");
  zone->AddComponent<SphereCollider>(5.0f)->SetIsTrigger(true);
  Rigidbody* racer = Body("Racer", {0, 0, 0});
  racer->gameObject()->AddComponent<SphereCollider>(0.5f);
  Step(3);
  Recorder* late = Record(zone);  // joins while the racer is inside
  Step(2);
  // One stay for each step since joining; the three steps before are not made up for.
  EXPECT_EQ(Count("Zone:TriggerStay:Racer"), 2);
  late->HearStays(false);  // no change of the scene's structure
  Step(2);
  EXPECT_EQ(Count("Zone:TriggerStay:Racer"), 2);
  late->HearStays(true);
  Step();
  EXPECT_EQ(Count("Zone:TriggerStay:Racer"), 3);
  // Only the recorder goes. The zone's collider remains with the racer inside, so a further stay
  // would have to come from a stale listener.
  DestroyImmediate(late);
  Step(2);
  EXPECT_EQ(Count("Zone:TriggerStay:Racer"), 3);
}

TEST_F(ContactTest, KinematicSensorSeesBodiesAndSwitchedOffBodiesLeaveIt) {
  // A racer's radar: a kinematic trigger carried by a child object.
  Rigidbody* racer = Body("Racer", {0, 0, 0});
  racer->gameObject()->SetLayer(Layers::kVehicle);
  racer->gameObject()->AddComponent<SphereCollider>(0.5f);
  GameObject* radar = GameObject::Create("AIRadar", racer->gameObject());
  radar->SetLayer(Layers::kSensor);
  radar->AddComponent<Rigidbody>()->SetIsKinematic(true);
  radar->AddComponent<SphereCollider>(5.0f)->SetIsTrigger(true);
  Record(radar);
  Rigidbody* other = Body("Other", {12, 0, 0});
  other->gameObject()->SetLayer(Layers::kVehicle);
  other->gameObject()->AddComponent<SphereCollider>(0.5f);
  Step();
  // The sensor has a body of its own, so it reports even the racer that carries it.
  EXPECT_EQ(Changes(), std::vector<std::string>{"AIRadar:TriggerEnter:Racer"});
  log.clear();
  racer->SetVelocity({10, 0, 0});  // drives up to the other racer, carrying its sensor
  // The radar reaches Other when the centres are 5.5 apart, with the racer at 6.5 after about 33
  // steps. After 50 it is at 10, still 2 away, so the two racers themselves do not touch.
  Step(50);
  EXPECT_EQ(Changes(), std::vector<std::string>{"AIRadar:TriggerEnter:Other"});
  log.clear();
  // Switching a partner off does give an exit, unlike destroying it, as the last test shows.
  other->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(Changes(), std::vector<std::string>{"AIRadar:TriggerExit:Other"});
}

TEST_F(ContactTest, IgnoredLayerPairsPassThroughEachOther) {
  Physics::SetGravity({0, -10, 0});
  GameObject* ice = GameObject::Create("Ice");
  ice->SetLayer(Layers::kIce);
  ice->AddComponent<BoxCollider>(Vector3(10, 1, 10), Vector3(0, -0.5f, 0));
  Rigidbody* kept = Body("Kept", {0, 1, 0}, 1.0f, true);
  kept->gameObject()->AddComponent<SphereCollider>(0.5f);
  Rigidbody* ghost = Body("Ghost", {3, 1, 0}, 1.0f, true);
  ghost->gameObject()->SetLayer(Layers::kVehicle);
  ghost->gameObject()->AddComponent<SphereCollider>(0.5f);
  Physics::IgnoreLayerCollision(Layers::kVehicle, Layers::kIce);
  // Asked with the layers swapped: the order of a pair does not matter.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::kIce, Layers::kVehicle));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::kIce, Layers::kDefault));
  Step(60);
  EXPECT_NEAR(kept->position().y, 0.5f, 0.05f);
  // Falling freely for 1.2 s takes it down about 7, far below the ice.
  EXPECT_LT(ghost->position().y, -3.0f);
  // Colliding again once the pair is allowed.
  Physics::IgnoreLayerCollision(Layers::kVehicle, Layers::kIce, false);
  // It has to start above the ice again and without the speed gained in its fall.
  ghost->SetPosition({3, 1, 0});
  ghost->SetVelocity(Vector3::zero());
  Step(60);
  EXPECT_NEAR(ghost->position().y, 0.5f, 0.05f);
}

TEST_F(ContactTest, ChildCollidersTellTheirBodysObjectToo) {
  Physics::SetGravity({0, -10, 0});
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<BoxCollider>(Vector3(10, 1, 10), Vector3(0, -0.5f, 0));
  Rigidbody* body = Body("Body", {0, 2, 0}, 1.0f, true);
  GameObject* foot = GameObject::Create("Foot", body->gameObject());
  foot->transform().SetLocalPosition({0, -1, 0});
  // The foot has no body and the body's object has no collider, so one touch must reach both
  // objects.
  foot->AddComponent<SphereCollider>(0.25f);
  Record(body->gameObject());
  Record(foot);
  Step(60);
  EXPECT_EQ(Count("Body:CollisionEnter:Ground"), 1);
  EXPECT_EQ(Count("Foot:CollisionEnter:Ground"), 1);
  // The foot's centre rests at its radius, 0.25, and the body sits 1 above it.
  EXPECT_NEAR(body->position().y, 1.25f, 0.05f);
}

TEST_F(ContactTest, DestroyedPartnerIsNeverHandedOut) {
  GameObject* zone = GameObject::Create("Zone");
  zone->AddComponent<BoxCollider>(Vector3(4, 4, 4))->SetIsTrigger(true);
  Record(zone);
  Rigidbody* racer = Body("Racer", {0, 0, 0});
  racer->gameObject()->AddComponent<SphereCollider>(0.5f);
  Step();
  EXPECT_EQ(Count("Zone:TriggerEnter:Racer"), 1);
  DestroyImmediate(racer->gameObject());
  Step(3);
  // An exit call would have to pass the destroyed collider, so none is sent.
  EXPECT_EQ(Count("Zone:TriggerExit:Racer"), 0);
}

}  // namespace
