// Triggers are detected apart from the solid world; these check that what they see still follows
// the bodies' layers, shapes and placements.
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

class Changes : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider* o) override {
    log->push_back(gameObject()->name() + ":Enter:" + o->gameObject()->name());
  }
  void OnTriggerExit(Collider* o) override {
    log->push_back(gameObject()->name() + ":Exit:" + o->gameObject()->name());
  }
};

class Hits : public Component {
 public:
  std::vector<Collision> enters;
  void OnCollisionEnter(const Collision& c) override { enters.push_back(c); }
};

class TriggerWorldTest : public PhysicsFixture {
 protected:
  void Record(GameObject* g) { g->AddComponent<Changes>()->log = &log; }
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  using Log = std::vector<std::string>;
  Log log;
};

TEST_F(TriggerWorldTest, SensorFollowsTheLayerAndShapeOfWhatItWatches) {
  GameObject* radar = GameObject::Create("Radar");
  radar->SetLayer(Layers::kSensor);
  radar->AddComponent<Rigidbody>()->SetIsKinematic(true);
  radar->AddComponent<SphereCollider>(5.0f)->SetIsTrigger(true);
  Record(radar);
  Rigidbody* car = Body("Car", {2, 0, 0});
  car->gameObject()->SetLayer(Layers::kVehicle);
  car->gameObject()->AddComponent<SphereCollider>(0.5f);
  Step();
  EXPECT_EQ(Take(), Log{"Radar:Enter:Car"});
  car->gameObject()->SetLayer(Layers::kDefault);  // sensors do not look at this layer
  Step();
  EXPECT_EQ(Take(), Log{"Radar:Exit:Car"});
  car->gameObject()->SetLayer(Layers::kVehicle);
  Step();
  EXPECT_EQ(Take(), Log{"Radar:Enter:Car"});
  // A new part gives the body a new shape: the part comes in, the contact with the first one carries on.
  GameObject* part = GameObject::Create("Part", car->gameObject());
  part->SetLayer(Layers::kVehicle);
  part->transform().SetLocalPosition({0, 0, 1.5f});  // off to the side: it leaves a step before the car
  part->AddComponent<BoxCollider>(Vector3(0.5f, 0.5f, 0.5f));
  Step(3);
  EXPECT_EQ(Take(), Log{"Radar:Enter:Part"});
  car->SetVelocity({20, 0, 0});
  Step(25);
  EXPECT_EQ(Take(), (Log{"Radar:Exit:Part", "Radar:Exit:Car"}));
}

TEST_F(TriggerWorldTest, CarriedTriggersSeeStaticSolidsAndStaticTriggersDoNot) {
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition({0, 0, 0});
  wall->AddComponent<BoxCollider>(Vector3(1, 4, 4));
  GameObject* zone = GameObject::Create("Zone");
  zone->AddComponent<SphereCollider>(2.0f)->SetIsTrigger(true);
  Record(zone);
  GameObject* probe = GameObject::Create("Probe");
  probe->transform().SetPosition({10, 0, 0});
  Rigidbody* carrier = probe->AddComponent<Rigidbody>();
  carrier->SetIsKinematic(true);
  probe->AddComponent<SphereCollider>(1.0f)->SetIsTrigger(true);
  Record(probe);
  Step();
  EXPECT_EQ(Take(), Log{});
  // Moved towards the wall and away again; the probe never reports the zone (trigger and trigger).
  for (float x : {6.0f, 1.2f, 0.0f, 1.2f, 6.0f, 10.0f}) {
    carrier->MovePosition({x, 0, 0});
    Step();
  }
  EXPECT_EQ(Take(), (Log{"Probe:Enter:Wall", "Probe:Exit:Wall"}));
}

TEST_F(TriggerWorldTest, FastBodyCrossingASphereEntersAndLeavesOnce) {
  GameObject* zone = GameObject::Create("Zone");
  zone->AddComponent<SphereCollider>(3.0f)->SetIsTrigger(true);
  Record(zone);
  Rigidbody* ball = Body("Ball", {-8, 0.5f, 0});
  ball->gameObject()->AddComponent<SphereCollider>(0.5f);
  ball->SetVelocity({30, 0, 0});
  Step(5);
  EXPECT_EQ(Take(), Log{});
  Step(4);
  EXPECT_EQ(Take(), Log{"Zone:Enter:Ball"});
  Step(20);
  EXPECT_EQ(Take(), Log{"Zone:Exit:Ball"});
  // The ray passes through the trigger to the body behind it.
  Rigidbody* target = Body("Target", {0, 0, 0});
  target->gameObject()->AddComponent<SphereCollider>(0.5f);
  Step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-10, 0, 0}, {1, 0, 0}, 20.0f, -1, hit));
  EXPECT_EQ(hit.collider, target->GetComponent<SphereCollider>());
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_EQ(Take(), Log{"Zone:Enter:Target"});
}

TEST_F(TriggerWorldTest, SolidContactsInsideATriggerAreReportedOnce) {
  GameObject* zone = GameObject::Create("Zone");
  zone->AddComponent<SphereCollider>(10.0f)->SetIsTrigger(true);
  Rigidbody* a = Body("A", {-1, 0, 0});
  a->gameObject()->AddComponent<SphereCollider>(0.5f);
  Rigidbody* b = Body("B", {1, 0, 0});
  b->gameObject()->AddComponent<SphereCollider>(0.5f);
  auto* hits = a->gameObject()->AddComponent<Hits>();
  a->SetVelocity({5, 0, 0});
  b->SetVelocity({-5, 0, 0});
  Step(20);
  ASSERT_EQ(hits->enters.size(), 1u);
  EXPECT_EQ(hits->enters[0].contactCount(), 1);  // two spheres touch at one point
}

}  // namespace
