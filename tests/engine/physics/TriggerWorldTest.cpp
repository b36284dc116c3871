// Triggers are detected apart from the solid world; these check that what they see still follows
// the bodies' layers, shapes and placements.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"

using namespace fw;

namespace {

// Writes each trigger callback as "own name:Enter or Exit:other name". Comparing whole logs
// therefore checks the order of events and that there are no extra ones.
class Changes : public Component {
 public:
  // Points at the fixture's log and must be set before the first callback, which uses it
  // unchecked.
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
  // Copies of the collisions, so a test can look at them after the steps have run.
  std::vector<Collision> enters;
  void OnCollisionEnter(const Collision& c) override { enters.push_back(c); }
};

class TriggerWorldTest : public PhysicsFixture {
 protected:
  void Record(GameObject* g) { g->AddComponent<Changes>()->log = &log; }
  // Hands over the entries and leaves the log empty, so a check sees just what happened since the
  // previous Take.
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
  // The zone already overlaps the wall, but neither has a body, so nothing is reported.
  EXPECT_EQ(Take(), Log{});
  // Moved towards the wall and away again; the probe never reports the zone (trigger and trigger).
  for (float x : {6.0f, 1.2f, 0.0f, 1.2f, 6.0f, 10.0f}) {
    // The wall is 0.5 thick on this side and the probe's radius is 1, so they overlap below x =
    // 1.5. The stops at 1.2, 0 and 1.2 are one unbroken contact and must give a single Enter.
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
  // The ball moves 30 * 0.02 = 0.6 per step. After five steps it is at x = -5, still short of the
  // zone, which it touches near -3.46.
  Step(5);
  EXPECT_EQ(Take(), Log{});
  // Nine steps in all bring it to -8 + 5.4 = -2.6, inside.
  Step(4);
  EXPECT_EQ(Take(), Log{"Zone:Enter:Ball"});
  // Twenty more take it to 9.4, well past the far side.
  Step(20);
  EXPECT_EQ(Take(), Log{"Zone:Exit:Ball"});
  // The ray passes through the trigger to the body behind it.
  Rigidbody* target = Body("Target", {0, 0, 0});
  target->gameObject()->AddComponent<SphereCollider>(0.5f);
  Step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-10, 0, 0}, {1, 0, 0}, 20.0f, -1, hit));
  EXPECT_EQ(hit.collider, target->GetComponent<SphereCollider>());
  // From x = -10 to the target's surface at -0.5 is 9.5; a hit on the zone itself would have come
  // at 7.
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
  // The spheres start with a gap of 1 and close at 10 units per second, so they meet after about
  // five steps. The rest of the steps would expose a second report.
  Step(20);
  // The zone holds both bodies throughout, yet must not add a collision of its own.
  ASSERT_EQ(hits->enters.size(), 1u);
  EXPECT_EQ(hits->enters[0].contactCount(), 1);  // two spheres touch at one point
}

// A field of sensors among racers, moved from one placement to the next: after each step every sensor
// has heard of exactly the racers within its reach, the calls in the order of the pairs' creation.
TEST_F(TriggerWorldTest, AFieldOfSensorsHearsTheRacersWithinReachAsTheWalkOfAllPairsWould) {
  constexpr int kSensors = 6, kCars = 12;
  constexpr float kReach = 5.0f + 0.5f + 0.01f;  // the radii and the contact distance
  using Place = std::pair<float, float>;
  std::vector<Rigidbody*> sensors, cars;
  for (int i = 0; i < kSensors; ++i) {
    GameObject* g = GameObject::Create("S" + std::to_string(i));
    g->SetLayer(Layers::kSensor);
    g->AddComponent<Rigidbody>()->SetIsKinematic(true);
    g->AddComponent<SphereCollider>(5.0f)->SetIsTrigger(true);
    Record(g);
    sensors.push_back(g->GetComponent<Rigidbody>());
  }
  for (int i = 0; i < kCars; ++i) {
    Rigidbody* car = Body(("C" + std::to_string(i)).c_str(), {0, 0, 0});
    car->gameObject()->SetLayer(Layers::kVehicle);
    car->gameObject()->AddComponent<SphereCollider>(0.5f);
    cars.push_back(car);
  }
  // Places on a quarter-metre lattice, so that no distance lies within rounding of the reach.
  uint32_t seed = 7;
  auto lattice = [&](float centre, float spread) {
    seed = seed * 1664525u + 1013904223u;
    return centre + 0.25f * std::floor(static_cast<float>(seed >> 8) / 16777216.0f * spread * 8.0f - spread * 4.0f);
  };
  auto scatter = [&](float cx, float cz, float spread, int n) {
    std::vector<Place> out;
    for (int i = 0; i < n; ++i) out.push_back({lattice(cx, spread), lattice(cz, spread)});
    return out;
  };
  auto row = [](float x0, float dx, float z, int n) {
    std::vector<Place> out;
    for (int i = 0; i < n; ++i) out.push_back({x0 + dx * static_cast<float>(i), z});
    return out;
  };
  struct Round {
    const char* what;
    std::vector<Place> sensors, cars;
  };
  std::vector<Place> touching = row(5.5f, 40, 0, kSensors), justOut = row(5.75f, 40, 0, kSensors);
  touching.insert(touching.end(), justOut.begin(), justOut.end());
  std::vector<Place> leaving = scatter(0, 0, 6, kCars / 2);
  for (Place p : row(1e7f, 1000, -1e7f, kCars / 2)) leaving.push_back(p);
  const std::vector<Round> rounds = {
      {"far apart", row(0, 100, 0, kSensors), row(1000, 50, 500, kCars)},
      {"crowded in one cell", scatter(2, 2, 3, kSensors), scatter(2, 2, 3, kCars)},
      {"touching and just out of reach", row(0, 40, 0, kSensors), touching},
      {"spread over many cells", scatter(0, 0, 60, kSensors), scatter(0, 0, 60, kCars)},
      {"crowded across a cell's corner", scatter(20, -20, 4, kSensors), scatter(20, -20, 8, kCars)},
      {"half the field gone far away", scatter(0, 0, 6, kSensors), leaving},
      {"back together", scatter(0, 0, 6, kSensors), scatter(0, 0, 6, kCars)},
      {"sensors left alone", row(-5000, 100, 0, kSensors), scatter(0, 0, 6, kCars)},
  };
  std::vector<std::vector<bool>> inside(kSensors, std::vector<bool>(kCars, false));
  for (const Round& r : rounds) {
    for (int i = 0; i < kSensors; ++i)
      sensors[i]->transform().SetPosition({r.sensors[i].first, 0, r.sensors[i].second});
    for (int i = 0; i < kCars; ++i) {
      cars[i]->transform().SetPosition({r.cars[i].first, 0, r.cars[i].second});
      cars[i]->SetVelocity({0, 0, 0});
    }
    Step();
    // Sensors were made first: pairs go sensor by sensor, then car by car.
    Log expected;
    for (int s = 0; s < kSensors; ++s)
      for (int c = 0; c < kCars; ++c) {
        const double dx = r.sensors[s].first - r.cars[c].first, dz = r.sensors[s].second - r.cars[c].second;
        const bool now = dx * dx + dz * dz <= static_cast<double>(kReach) * kReach;
        if (now != inside[s][c])
          expected.push_back("S" + std::to_string(s) + (now ? ":Enter:" : ":Exit:") + "C" + std::to_string(c));
        inside[s][c] = now;
      }
    EXPECT_EQ(Take(), expected) << r.what;
  }
}

// The fixed zones a racer meets follow the zones as they are moved, put on a layer the racer does
// not meet, made and destroyed.
TEST_F(TriggerWorldTest, FixedZonesAreMetWhereTheyAreNowAndNotOnceGone) {
  std::vector<GameObject*> zones;
  auto zone = [&](float x) {
    GameObject* g = GameObject::Create("Z" + std::to_string(zones.size()));
    g->transform().SetPosition({x, 0, 0});
    g->AddComponent<SphereCollider>(2.0f)->SetIsTrigger(true);
    Record(g);
    zones.push_back(g);
  };
  for (float x : {0.0f, 10.0f, 20.0f, 30.0f}) zone(x);
  Rigidbody* car = Body("Car", {0, 0, 0});
  car->gameObject()->AddComponent<SphereCollider>(0.5f);
  auto at = [&](float x) {
    car->transform().SetPosition({x, 0, 0});
    car->SetVelocity({0, 0, 0});
    Step();
    return Take();
  };
  EXPECT_EQ(at(0), Log{"Z0:Enter:Car"});
  EXPECT_EQ(at(10.5f), (Log{"Z0:Exit:Car", "Z1:Enter:Car"}));
  zones[2]->transform().SetPosition({12, 0, 0});
  EXPECT_EQ(at(10.5f), Log{"Z2:Enter:Car"});
  zones[1]->SetLayer(Layers::kSensor);  // sensors look at racers only
  EXPECT_EQ(at(10.5f), Log{"Z1:Exit:Car"});
  zone(9.0f);  // made after the car: its pair comes after the others
  EXPECT_EQ(at(10.5f), Log{"Z4:Enter:Car"});
  zones[1]->SetLayer(Layers::kDefault);
  EXPECT_EQ(at(10.5f), Log{"Z1:Enter:Car"});
  EXPECT_EQ(at(1000), (Log{"Z1:Exit:Car", "Z2:Exit:Car", "Z4:Exit:Car"}));
  DestroyImmediate(zones[2]);
  EXPECT_EQ(at(11), (Log{"Z1:Enter:Car", "Z4:Enter:Car"}));
  zones[3]->transform().SetPosition({1000, 0, 0});
  EXPECT_EQ(at(1000), (Log{"Z1:Exit:Car", "Z3:Enter:Car", "Z4:Exit:Car"}));
}

}  // namespace
