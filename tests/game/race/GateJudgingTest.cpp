// The gate-chase player's verdicts: where a pass is judged, which verdict each volume gives, one
// verdict per pass, and the steering shift.
#include <algorithm>
#include <string>
#include <vector>

#include "RaceFixture.h"
#include "engine/math/Quaternion.h"
#include "game/player/PlayerGate.h"
#include "game/vehicle/Gate.h"
#include "game/vehicle/ItemTrigger.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake::testing {
namespace {

using ::testing::ElementsAre;
using Type = ItemTrigger::Type;

// Hit, miss and death all go into the one events vector, so a test can check their order across
// the race object and the vehicle as well as how many there were.
class GateJudgingTest : public RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    MakeRace();
    game->HandleGateHit.Add(game, [this] { events.push_back("hit"); });
    game->HandleGateMiss.Add(game, [this] { events.push_back("miss"); });
    MakeRacer();
  }
  // May be called again within a test: it clears events and points racerObject, racer and judge at
  // a new racer. The hit and miss handlers stay on the race object from SetUp, so they are not
  // added twice, and each new Vehicle gets its own death handler. The former racer stays in the
  // world, but the helpers no longer move it.
  void MakeRacer() {
    events.clear();
    racerObject = fw::GameObject::Create("Racer");
    racer = racerObject->AddComponent<Vehicle>();
    judge = racerObject->AddComponent<PlayerGate>();
    racer->HandleDeath.Add(racer, [this](fw::Vector3) { events.push_back("death"); });
  }

  // A gate (a root object) with its three volumes as children.
  struct GateVolumes {
    fw::GameObject* root;
    ItemTrigger* hit;
    ItemTrigger* left;
    ItemTrigger* right;
  };
  // The volumes keep their default local transforms under the root, and no test here relies on
  // their shape or place: Pass fires the entry by hand. Parenting matters, because Pass finds the
  // gate through the volume's root and lastHitId is compared with the root's id.
  GateVolumes MakeGate(const fw::Vector3& inAt, const fw::Quaternion& inRot = fw::Quaternion::identity()) {
    fw::GameObject* root = fw::GameObject::Create("Gate");
    root->transform().SetPositionAndRotation(inAt, inRot);
    auto volume = [root](const char* name, Type type) {
      return fw::GameObject::Create(name, root)->AddComponent<ItemTrigger>(type);
    };
    return {root, volume("Hit", Type::kGateHit), volume("MissLeft", Type::kGateMissLeft),
            volume("MissRight", Type::kGateMissRight)};
  }
  // Enters a volume with the racer at a local x of the gate.
  void Pass(ItemTrigger* inVolume, float inLocalX, float inTurn = 0.0f) {
    fw::Transform& gate = *inVolume->transform().root();
    // Going through the gate's transform makes inLocalX mean the same for a gate placed anywhere.
    // For a gate at (10, 0, 50) and x = -2.5 the racer stands at (7.5, 0.8, 48).
    racerObject->transform().SetPosition(gate.TransformPoint(fw::Vector3(inLocalX, 0.8f, -2.0f)));
    // The turn has to be sent before the entry, which is where the verdict falls. It is sent even
    // when zero, since the judge remembers the last turn and would otherwise carry it over from an
    // earlier pass.
    racer->FireTurn(inTurn);
    racer->FireEnterItemTrigger(inVolume);
  }

  fw::GameObject* racerObject = nullptr;
  Vehicle* racer = nullptr;
  PlayerGate* judge = nullptr;
  std::vector<std::string> events;
};

struct Verdict {
  Type volume;
  float offset;
  std::vector<std::string> events;
};

// The rows bracket each line instead of sitting on it, which keeps float rounding out of the
// result. A hit turns into a crash between 1.89 and 1.95, the post begins for a side volume
// between 1.99 and 2.01, and it ends between 3.45 and 3.55. The order is part of the verdict: a
// hit is counted before the death, a miss after it.
TEST_F(GateJudgingTest, VerdictsAtTheThresholds) {
  const std::vector<Verdict> table = {
      {Type::kGateHit, 0.0f, {"hit"}},
      {Type::kGateHit, 1.89f, {"hit"}},
      {Type::kGateHit, -1.89f, {"hit"}},
      {Type::kGateHit, 1.95f, {"hit", "death"}},  // counted, then the post
      {Type::kGateHit, -1.95f, {"hit", "death"}},
      {Type::kGateMissLeft, -2.5f, {"death", "miss"}},  // brushed the post
      {Type::kGateMissLeft, -3.45f, {"death", "miss"}},
      {Type::kGateMissLeft, -1.99f, {"miss"}},
      {Type::kGateMissLeft, -3.55f, {"miss"}},
      {Type::kGateMissLeft, -4.0f, {"miss"}},
      {Type::kGateMissLeft, 2.5f, {"miss"}},  // a left volume judges the left side only
      {Type::kGateMissRight, 2.5f, {"death", "miss"}},
      {Type::kGateMissRight, 2.01f, {"death", "miss"}},
      {Type::kGateMissRight, 1.99f, {"miss"}},
      {Type::kGateMissRight, 3.6f, {"miss"}},
  };
  for (const Verdict& v : table) {
    // A crash leaves the racer dead and inactive, which would spoil the rows after it.
    MakeRacer();  // a fresh racer and gate per row
    GateVolumes gate = MakeGate(fw::Vector3(10, 0, 50));
    ItemTrigger* volume = v.volume == Type::kGateHit        ? gate.hit
                          : v.volume == Type::kGateMissLeft ? gate.left
                                                            : gate.right;
    Pass(volume, v.offset);
    EXPECT_EQ(events, v.events) << "volume " << static_cast<int>(v.volume) << " at " << v.offset;
    // The expected crash is read from the row's own events, so a racer must be hidden exactly when
    // its row lists a death.
    const bool crashed = std::find(v.events.begin(), v.events.end(), "death") != v.events.end();
    EXPECT_EQ(racerObject->activeSelf(), !crashed) << "volume " << static_cast<int>(v.volume) << " at " << v.offset;
  }
}

// A gate built wider or narrower (the level's opening) moves every line with its posts.
TEST_F(GateJudgingTest, TheLinesFollowTheGatesOwnOpening) {
  struct Row {
    float halfWidth;
    Verdict verdict;
  };
  // With a half-width of 3, a right volume at 2.5 gives only a miss, where the gates of the table
  // above give a death too. With 1.5, a hit at 1.45 already crashes, though 1.89 was still clean
  // there.
  const std::vector<Row> table = {
      {3.0f, {Type::kGateHit, 2.85f, {"hit"}}},
      {3.0f, {Type::kGateHit, -2.95f, {"hit", "death"}}},
      {3.0f, {Type::kGateMissRight, 2.5f, {"miss"}}},
      {3.0f, {Type::kGateMissRight, 3.5f, {"death", "miss"}}},
      {3.0f, {Type::kGateMissLeft, -4.45f, {"death", "miss"}}},
      {3.0f, {Type::kGateMissLeft, -4.6f, {"miss"}}},
      {1.5f, {Type::kGateHit, 1.35f, {"hit"}}},
      {1.5f, {Type::kGateHit, 1.45f, {"hit", "death"}}},
      {1.5f, {Type::kGateMissLeft, -1.6f, {"death", "miss"}}},
      {1.5f, {Type::kGateMissRight, 3.1f, {"miss"}}},
  };
  for (const Row& row : table) {
    MakeRacer();
    GateVolumes gate = MakeGate(fw::Vector3(0, 0, 50));
    // The gates of the other tests carry no Gate component and are judged by default lines. The
    // width is set before the pass, so the verdict has to use the value found on the root at that
    // time.
    gate.root->AddComponent<Gate>()->mOpeningHalfWidth = row.halfWidth;
    const Verdict& v = row.verdict;
    ItemTrigger* volume = v.volume == Type::kGateHit        ? gate.hit
                          : v.volume == Type::kGateMissLeft ? gate.left
                                                            : gate.right;
    Pass(volume, v.offset);
    EXPECT_EQ(events, v.events) << "half-width " << row.halfWidth << ", volume " << static_cast<int>(v.volume) << " at "
                                << v.offset;
  }
}

TEST_F(GateJudgingTest, OffsetIsTakenInTheGatesOwnFrame) {
  // A gate turned to face +x: its right is -z.
  GateVolumes gate = MakeGate(fw::Vector3(100, 3, 0), fw::Quaternion::Euler(0, 90, 0));
  // From the gate this is (-2, 0.8, -1.95) in world axes. The gate's right is -z, so the local
  // offset is +1.95, while a judge reading world x would get -2.
  racerObject->transform().SetPosition(fw::Vector3(98, 3.8f, -1.95f));
  EXPECT_NEAR(judge->JudgedOffset(gate.root->transform()), 1.95f, 1e-4f);
  racer->FireEnterItemTrigger(gate.hit);
  EXPECT_THAT(events, ElementsAre("hit", "death"));
}

// Each pass needs its own gate, as a gate entered twice in a row is judged once. The shift has the
// sign of the turn: -1.3 with a turn of -1 becomes -1.8, and 1.45, a clean hit without steering,
// becomes 1.95 and crashes.
TEST_F(GateJudgingTest, FullSteeringShiftsTheJudgedPointHalfAUnit) {
  GateVolumes a = MakeGate(fw::Vector3(0, 0, 0));
  GateVolumes b = MakeGate(fw::Vector3(0, 0, 100));
  GateVolumes c = MakeGate(fw::Vector3(0, 0, 200));
  Pass(a.hit, 1.0f, 1.0f);    // judged at 1.5
  Pass(b.hit, -1.3f, -1.0f);  // judged at -1.8
  EXPECT_THAT(events, ElementsAre("hit", "hit"));
  // JudgedOffset works from the racer's present position and last turn, so this has to be asked
  // before the next Pass changes both.
  EXPECT_NEAR(judge->JudgedOffset(b.root->transform()), -1.8f, 1e-4f);
  Pass(c.hit, 1.45f, 1.0f);  // judged at 1.95: the steering takes it onto the post
  EXPECT_THAT(events, ElementsAre("hit", "hit", "hit", "death"));
}

// The first volume entered settles the pass. At 2.5 the right volume alone would give a death and
// a miss, so the racer still being active shows that the crash is held back along with the
// verdict.
TEST_F(GateJudgingTest, OneVerdictPerPassWhicheverVolumeComesFirst) {
  GateVolumes gate = MakeGate(fw::Vector3(0, 0, 0));
  Pass(gate.hit, 1.5f);
  Pass(gate.right, 2.5f);  // the same pass brushing on into the side volume
  Pass(gate.hit, 0.0f);
  EXPECT_THAT(events, ElementsAre("hit"));
  EXPECT_TRUE(racerObject->activeSelf());
  EXPECT_EQ(judge->lastHitId(), gate.root->GetInstanceID());
}

// Only the last judged gate is remembered, not a list of those passed: going a, a, b, a gives
// three hits.
TEST_F(GateJudgingTest, TheSameGateCountsAgainOnlyAfterAnotherGate) {
  GateVolumes a = MakeGate(fw::Vector3(0, 0, 0));
  GateVolumes b = MakeGate(fw::Vector3(0, 0, 100));
  Pass(a.hit, 0.0f);
  Pass(a.hit, 0.0f);
  EXPECT_THAT(events, ElementsAre("hit"));
  Pass(b.hit, 0.0f);
  Pass(a.hit, 0.0f);
  EXPECT_THAT(events, ElementsAre("hit", "hit", "hit"));
}

TEST_F(GateJudgingTest, OtherVolumesAreNoGates) {
  GateVolumes a = MakeGate(fw::Vector3(0, 0, 0));
  fw::GameObject* finish = fw::GameObject::Create("Finish");
  auto* lapLine = finish->AddComponent<ItemTrigger>(Type::kFinish);
  auto* deathZone = fw::GameObject::Create("Death")->AddComponent<ItemTrigger>(Type::kDeath);
  Pass(a.hit, 0.0f);
  racer->FireEnterItemTrigger(lapLine);
  racer->FireEnterItemTrigger(deathZone);
  // A null trigger must be accepted without a verdict and without touching the remembered gate.
  racer->FireEnterItemTrigger(nullptr);
  // The lap line between two entries of one gate does not make them two passes.
  Pass(a.hit, 0.0f);
  EXPECT_THAT(events, ElementsAre("hit"));
  EXPECT_EQ(judge->lastHitId(), a.root->GetInstanceID());
}

TEST_F(GateJudgingTest, TheCrashHappensOnceWithTheRacersVelocityAndHidesIt) {
  fw::Vector3 velocity(3, 0, 40);
  // The velocity is asked for by reference, so this handler supplies the value that the death
  // event should then carry.
  racer->HandleVelocityRequest.Add(racer, [&](fw::Vector3& v) { v = velocity; });
  std::vector<fw::Vector3> deaths;
  racer->HandleDeath.Add(judge, [&](fw::Vector3 v) { deaths.push_back(v); });
  GateVolumes a = MakeGate(fw::Vector3(0, 0, 0));
  GateVolumes b = MakeGate(fw::Vector3(0, 0, 100));
  Pass(a.right, 3.0f);
  // For a live racer -1.95 gives a hit and a death. After the first crash the hit is still
  // reported, but no second death follows.
  Pass(b.hit, -1.95f);
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0], velocity);
  EXPECT_TRUE(judge->isDead());
  EXPECT_FALSE(racerObject->activeSelf());
  EXPECT_THAT(events, ElementsAre("death", "miss", "hit"));
}

}  // namespace
}  // namespace frostwake::testing
