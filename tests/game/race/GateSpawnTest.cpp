// Spreading the gate carriers over the course, and the spawner's gate race.
#include <cmath>

#include "RaceFixture.h"
#include "engine/math/Random.h"
#include "game/ai/RacerAI.h"
#include "game/player/Player.h"
#include "game/race/SpawnRacers.h"
#include "game/track/Track.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake::testing {
namespace {

class GateSpawnTest : public RaceFixture {
 protected:
  struct Asked {
    int piece;
    float u, v, offset;
  };
  // A straight piece along +z, 1000 long, starting at z = 1000 x its index; the line's right edge is
  // 10 to the right of its centre.
  Track* MakePiece(int inIndex) {
    fw::GameObject* object = fw::GameObject::Create("Piece" + std::to_string(inIndex));
    Track* track = object->AddComponent<Track>();
    track->mIndex = inIndex;
    track->HandleTrackLineInfoRequest.Add(track, [this, inIndex](TrackLine::Info& info) {
      asked.push_back({inIndex, info.mInGroundU, info.mInGroundV, info.mInOffsetDistance});
      info.mIsFound = true;
      info.mOutCenter = fw::Vector3(0, 2, 1000.0f * (static_cast<float>(inIndex) + info.mInGroundV));
      info.mOutRight = info.mOutCenter + fw::Vector3(10, 0, 0);
      info.mOutLeft = info.mOutCenter - fw::Vector3(10, 0, 0);
    });
    return track;
  }
  // A straight piece along +z like the one above, 1000 long, whose surface hangs upside down (its right
  // edge on the left) from z = inFrom to inTo, as the top of a loop does; it honours the offset asked.
  Track* MakeOverhangPiece(float inFrom, float inTo) {
    fw::GameObject* object = fw::GameObject::Create("Looped piece");
    Track* track = object->AddComponent<Track>();
    track->HandleTrackLineInfoRequest.Add(track, [this, inFrom, inTo](TrackLine::Info& info) {
      asked.push_back({0, info.mInGroundU, info.mInGroundV, info.mInOffsetDistance});
      info.mIsFound = true;
      const float z = 1000.0f * info.mInGroundV + info.mInOffsetDistance;
      info.mOutCenter = fw::Vector3(0, 2, z);
      const float side = z >= inFrom && z < inTo ? -10.0f : 10.0f;
      info.mOutRight = info.mOutCenter + fw::Vector3(side, 0, 0);
      info.mOutLeft = info.mOutCenter - fw::Vector3(side, 0, 0);
    });
    return track;
  }
  // The asks for each carrier's own place on the course (further asks look along the line from it).
  std::vector<Asked> PlaceAsks() const {
    std::vector<Asked> out;
    for (const Asked& a : asked)
      if (a.offset == 1.0f) out.push_back(a);
    return out;
  }
  std::vector<Vehicle*> MakeCarriers(int n) {
    std::vector<Vehicle*> out;
    for (int i = 0; i < n; ++i) {
      fw::GameObject* c = fw::GameObject::Create("Carrier" + std::to_string(i));
      c->transform().SetRotation(fw::Quaternion::Euler(0, 90, 0));
      out.push_back(c->AddComponent<Vehicle>());
    }
    return out;
  }
  std::vector<Asked> asked;
};

TEST_F(GateSpawnTest, OnePieceAndNineCarriersGivesVTenthsAlongIt) {
  MakePiece(0);
  std::vector<Vehicle*> carriers = MakeCarriers(9);
  SpawnRacers::BuildGates(carriers);
  const std::vector<Asked> asked = PlaceAsks();
  ASSERT_EQ(asked.size(), 9u);
  for (int k = 0; k < 9; ++k) {
    const float v = 0.1f * static_cast<float>(k + 1);
    EXPECT_EQ(asked[k].piece, 0);
    EXPECT_FLOAT_EQ(asked[k].u, 0.5f);
    EXPECT_NEAR(asked[k].v, v, 1e-5f) << k;
    EXPECT_FLOAT_EQ(asked[k].offset, 1.0f);
    fw::Transform& t = carriers[static_cast<size_t>(k)]->transform();
    EXPECT_NEAR(t.position().z, 1000.0f * v, 1e-2f) << k;
    EXPECT_FLOAT_EQ(t.position().y, 2.0f);
    // Along the line, square to the centre-to-right-edge direction, upright.
    EXPECT_EQ(t.forward(), fw::Vector3(0, 0, 1));
    EXPECT_EQ(t.up(), fw::Vector3(0, 1, 0));
  }
}

TEST_F(GateSpawnTest, PiecesGoInIndexOrder) {
  // Created out of order; two carriers over three pieces: step 1, so pieces 1 and 2 at V = 0.
  MakePiece(2);
  MakePiece(0);
  MakePiece(1);
  std::vector<Vehicle*> carriers = MakeCarriers(2);
  SpawnRacers::BuildGates(carriers);
  const std::vector<Asked> asked = PlaceAsks();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].piece, 1);
  EXPECT_EQ(asked[1].piece, 2);
  EXPECT_FLOAT_EQ(asked[0].v, 0.0f);
  EXPECT_FLOAT_EQ(carriers[1]->transform().position().z, 2000.0f);
}

// A carrier whose place falls where the surface hangs over would drop off and fall all race: it starts
// at the first level ground after it, and the others keep their places.
TEST_F(GateSpawnTest, ACarrierDueOnAnOverhangStartsWhereTheGroundIsLevelAgain) {
  MakeOverhangPiece(50.0f, 150.0f);
  std::vector<Vehicle*> carriers = MakeCarriers(9);
  SpawnRacers::BuildGates(carriers);
  const fw::Transform& moved = carriers[0]->transform();
  EXPECT_GE(moved.position().z, 150.0f);
  EXPECT_LT(moved.position().z, 150.0f + SpawnRacers::kCarrierShiftStep);
  EXPECT_EQ(moved.up(), fw::Vector3(0, 1, 0));
  for (size_t k = 1; k < 9; ++k)
    EXPECT_NEAR(carriers[k]->transform().position().z, 100.0f * static_cast<float>(k + 1) + 1.0f, 1e-2f) << k;
  // Where the ground hangs over from the place on for longer than a carrier is ever moved, it stays.
  asked.clear();
  fw::World::Current()->DestroyAll();
  MakeOverhangPiece(0.0f, 2000.0f);
  carriers = MakeCarriers(1);
  SpawnRacers::BuildGates(carriers);
  EXPECT_NEAR(carriers[0]->transform().position().z, 500.0f + 1.0f, 1e-2f);
}

// With no line to ask, a carrier must keep the position it had, here the origin where it was
// created.
TEST_F(GateSpawnTest, NoPiecesLeavesTheCarriersOnTheGridAndSaysSo) {
  std::vector<Vehicle*> carriers = MakeCarriers(3);
  SpawnRacers::BuildGates(carriers);
  EXPECT_EQ(carriers[0]->transform().position(), fw::Vector3::zero());
  EXPECT_TRUE(fw::LogCapture::Contains("SpawnRacers: no track pieces for the gates"));
}

TEST_F(GateSpawnTest, AGateRaceSpawnsCarriersInsteadOfComputerRacers) {
  // The mode is a static that must be set before the spawner runs; the fixture's TearDown switches
  // it back to a lap race.
  GameRace::sIsGate = true;
  fw::Random::InitState(3);
  fw::Resources::AddTemplate("Ski/Vehicle", [](fw::GameObject& root) { root.AddComponent<Vehicle>(); });
  fw::Resources::AddTemplate("Gate/Vehicle", [](fw::GameObject& root) { root.AddComponent<Vehicle>(); });
  MakeRace();
  // The piece has to exist before the frame in which the spawner places the carriers, or they
  // would stay on their slots at z = -20.
  MakePiece(0);
  fw::GameObject* grid = fw::GameObject::Create("Spawner");
  for (int i = 0; i < 10; ++i)
    fw::GameObject::Create("Slot" + std::to_string(i), grid)
        ->transform()
        .SetPosition(fw::Vector3(static_cast<float>(i), 0, -20));
  SpawnRacers* spawner = grid->AddComponent<SpawnRacers>();
  Frames(1);
  ASSERT_EQ(spawner->spawned().size(), 10u);
  EXPECT_NE(spawner->spawned()[0]->GetComponent<Player>(), nullptr);
  for (fw::GameObject* racer : spawner->spawned()) EXPECT_EQ(racer->GetComponent<RacerAI>(), nullptr);
  // Skill levels belong to computer racers, so a gate race leaves the list empty.
  EXPECT_TRUE(spawner->levels().empty());
  // Index 0 is the player, so carrier k is the kth of nine: a tenth of the piece each, 100 x k,
  // and well away from its slot at z = -20.
  for (size_t k = 1; k < 10; ++k)
    EXPECT_NEAR(spawner->spawned()[k]->transform().position().z, 100.0f * static_cast<float>(k), 1e-2f) << k;
}

}  // namespace
}  // namespace frostwake::testing
