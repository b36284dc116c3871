// Every track of the game loads into its scene, and the scene holds what a race needs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/tracks/TrackLoader.h"
#include "content/tracks/TrackScenes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/track/Track.h"
#include "game/track/TrackLine.h"
#include "game/track/TrackLineGroup.h"
#include "game/track/VoMeshSmoothCollider.h"
#include "game/vehicle/ItemTrigger.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

using fw::Vector2;
using fw::Vector3;

class TrackSceneTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    TrackLoader::SetDirectory(std::string(FROSTWAKE_SOURCE_DIR) + "/data/tracks");
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    ASSERT_TRUE(TrackLoader::Read(GetParam(), data)) << fw::LogCapture::Lines().back().text;
    ASSERT_TRUE(TrackLoader::Build(data, GetParam()));
    ASSERT_TRUE(Track::sTracks.has_value());
  }
  void TearDown() override {
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
    TrackLoader::SetDirectory("");
  }

  int pieces() const { return static_cast<int>(Track::sTracks->size()); }
  Track* piece(int i) const { return (*Track::sTracks)[i]; }
  const VoMeshSmoothCollider* surface(int i) const {
    return piece(i)->gameObject()->FindChild("Col")->GetComponent<VoMeshSmoothCollider>();
  }
  TrackLineGroup* group(int i) const { return piece(i)->GetComponent<TrackLineGroup>(); }
  float length(int i) const {
    float d = -1;
    piece(i)->RequestDistance(d);
    return d;
  }

  // Distance from a point to a piece's smooth surface, by a coarse search of the surface then a
  // finer one round the best sample.
  float DistanceToSurface(int i, const Vector3& p) const {
    const VoMeshSmoothCollider& s = *surface(i);
    float bestD = 1e30f, bu = 0.5f, bv = 0.5f;
    for (int a = 0; a <= 10; ++a)
      for (int b = 0; b <= 400; ++b) {
        float u = a / 10.0f, v = b / 400.0f;
        float d = Vector3::SqrDistance(s.GetCatmullSurfacePos(Vector2(u, v)), p);
        if (d < bestD) bestD = d, bu = u, bv = v;
      }
    for (float step = 0.02f; step > 1e-6f; step *= 0.5f) {
      for (bool moved = true; moved;) {
        moved = false;
        const float cu = bu, cv = bv;
        for (int a = -1; a <= 1; ++a)
          for (int b = -1; b <= 1; ++b) {
            float u = std::clamp(cu + a * step * 4.0f, 0.0f, 1.0f), v = std::clamp(cv + b * step * 0.1f, 0.0f, 1.0f);
            float d = Vector3::SqrDistance(s.GetCatmullSurfacePos(Vector2(u, v)), p);
            if (d < bestD) bestD = d, bu = u, bv = v, moved = true;
          }
      }
    }
    return std::sqrt(bestD);
  }

  fw::World world;
  fw::PhysicsWorld physics;
  TrackData data;
};

TEST_P(TrackSceneTest, LoadsEveryPieceAtItsIndexWithItsSurfaceOnTheGroundLayer) {
  ASSERT_EQ(pieces(), static_cast<int>(data.pieces.size()));
  if (std::string(GetParam()) != "Oval") {
    EXPECT_GT(pieces(), 1);
  }
  float total = 0;
  for (int i = 0; i < pieces(); ++i) {
    ASSERT_NE(piece(i), nullptr);
    EXPECT_EQ(piece(i)->mIndex, i);
    fw::GameObject* col = piece(i)->gameObject()->FindChild("Col");
    ASSERT_NE(col, nullptr);
    EXPECT_EQ(col->layer(), fw::Layers::kGround);
    ASSERT_NE(surface(i), nullptr);
    EXPECT_GE(group(i)->mTrackLines.size(), 1u);
    float l = length(i);
    EXPECT_GT(l, 300.0f);
    EXPECT_NEAR(l, surface(i)->centerLineDis(), l * 0.01f);
    total += l;
  }
  // A lap of 20 to 40 seconds at 150 to 300 units a second.
  EXPECT_GT(total, 5000.0f);
  EXPECT_LT(total, 9000.0f);
  EXPECT_FALSE(fw::LogCapture::Contains("Index isn't setup"));
}

TEST_P(TrackSceneTest, SurfacesKeepTheSmoothGridInvariants) {
  for (int i = 0; i < pieces(); ++i) {
    std::string fault;
    EXPECT_TRUE(surface(i)->CheckGrid(&fault)) << "piece " << i << ": " << fault;
    // Wide enough for ten abreast and for a gate with room beside it.
    for (float v : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
      float w = Vector3::Distance(surface(i)->GetCatmullSurfacePos({0, v}), surface(i)->GetCatmullSurfacePos({1, v}));
      EXPECT_GT(w, 60.0f) << "piece " << i << " v " << v;
    }
  }
}

TEST_P(TrackSceneTest, SurfacesBendGentlyWithoutStepsOrFolds) {
  // Along the middle and both edges, the surface's up turns by only a few degrees from one 5-unit
  // step to the next (a loop of radius 95 turns 3 degrees), and the centre line has no kinks.
  for (int i = 0; i < pieces(); ++i) {
    const VoMeshSmoothCollider& s = *surface(i);
    const int steps = static_cast<int>(length(i) / 5.0f);
    for (float u : {0.05f, 0.5f, 0.95f}) {
      VoMeshSmoothCollider::SurfaceInfoRequest a, b;
      a.mInUV = {u, 0.0f};
      s.GetSurfaceInfo(a);
      for (int k = 1; k <= steps; ++k) {
        b.mInUV = {u, static_cast<float>(k) / steps * 0.999f};
        s.GetSurfaceInfo(b);
        ASSERT_LT(Vector3::Angle(a.mOutUp, b.mOutUp), 8.0f) << "piece " << i << " u " << u << " v " << b.mInUV.y;
        ASSERT_LT(Vector3::Angle(a.mOutForward, b.mOutForward), 8.0f)
            << "piece " << i << " u " << u << " v " << b.mInUV.y;
        a = b;
      }
    }
  }
  // Where one piece hands over to the next without a jump, the surfaces meet.
  for (int i = 0; i < pieces(); ++i) {
    int next = (i + 1) % pieces();
    float gap = Vector3::Distance(surface(i)->GetCatmullSurfacePos({0.5f, 1.0f}),
                                  surface(next)->GetCatmullSurfacePos({0.5f, 0.0f}));
    EXPECT_TRUE(gap < 0.2f || gap > 10.0f) << "piece " << i << " ends " << gap << " from the next";
  }
}

TEST_P(TrackSceneTest, RacingLineAnswersAllTheWayRoundTheLap) {
  // An asker stepping along every piece, looking 120 units ahead, always gets an answer close ahead.
  for (int i = 0; i < pieces(); ++i) {
    const float l = length(i);
    for (int k = 0; k < 50; ++k) {
      TrackLine::Info info;
      info.mInGroundU = 0.5f;
      info.mInGroundV = k / 50.0f;
      info.mInOffsetDistance = 120.0f;
      Vector3 here = surface(i)->GetCatmullSurfacePos({0.5f, info.mInGroundV});
      piece(i)->RequestTrackLineInfo(info);
      ASSERT_TRUE(info.mIsFound) << "piece " << i << " v " << k / 50.0f;
      float ahead = Vector3::Distance(here, info.mOutCenter);
      EXPECT_GT(ahead, 40.0f) << "piece " << i << " v " << k / 50.0f;
      EXPECT_LT(ahead, 220.0f) << "piece " << i << " v " << k / 50.0f;
      EXPECT_GT(Vector3::Distance(info.mOutLeft, info.mOutRight), 20.0f);
    }
    (void)l;
  }
  // Across every hand-over, the wrap from the last piece to the first included.
  for (int i = 0; i < pieces(); ++i) {
    int next = (i + 1) % pieces();
    TrackLine::Info info;
    info.mInGroundU = 0.5f;
    info.mInGroundV = 0.95f;
    info.mInOffsetDistance = 0.05f * length(i) + 200.0f;
    piece(i)->RequestTrackLineInfo(info);
    ASSERT_TRUE(info.mIsFound) << "after piece " << i;
    EXPECT_EQ(info.mOutTrackLineGroupID, group(next)->mID);
    EXPECT_NEAR(info.mInGroundV, 200.0f / length(next), 1e-3f);
    const TrackLine* line = group(next)->mTrackLines[info.mOutTrackLineIndex];
    EXPECT_LT(Vector3::Distance(info.mOutCenter, line->GetCenterPos(info.mInGroundV)), 1e-3f);
  }
  // A look-ahead of more than a whole lap comes round to piece 0 again.
  float lap = 0;
  for (int i = 0; i < pieces(); ++i) lap += length(i);
  TrackLine::Info info;
  info.mInGroundU = 0.5f;
  info.mInGroundV = 0.0f;
  info.mInOffsetDistance = lap + 100.0f;
  piece(0)->RequestTrackLineInfo(info);
  EXPECT_TRUE(info.mIsFound);
  EXPECT_EQ(info.mOutTrackLineGroupID, group(0)->mID);
  EXPECT_NEAR(info.mInGroundV, 100.0f / length(0), 1e-3f);
}

TEST_P(TrackSceneTest, FinishLineAndGridLieOnTheSurface) {
  fw::GameObject* finish = fw::GameObject::Find("/Finish");
  ASSERT_NE(finish, nullptr);
  auto* trigger = finish->GetComponent<ItemTrigger>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(trigger->mType, ItemTrigger::Type::kFinish);
  EXPECT_LT(DistanceToSurface(0, finish->transform().position()), 0.5f);
  EXPECT_LT(Vector3::Distance(finish->transform().position(), surface(0)->GetCatmullSurfacePos({0.5f, 0.0f})), 20.0f);
  EXPECT_GE(data.finishSize.x,
            Vector3::Distance(surface(0)->GetCatmullSurfacePos({0, 0}), surface(0)->GetCatmullSurfacePos({1, 0})));

  fw::GameObject* spawner = fw::GameObject::Find("/Spawner");
  ASSERT_NE(spawner, nullptr);
  ASSERT_EQ(spawner->transform().childCount(), 10);
  for (int i = 0; i < 10; ++i) {
    Vector3 p = spawner->transform().GetChild(i)->position();
    EXPECT_LT(DistanceToSurface(data.grid[i].piece, p), 0.5f) << "slot " << i;
    // Just past the line, clear of its trigger, so the first crossing ends a whole lap.
    EXPECT_EQ(data.grid[i].piece, 0);
    EXPECT_LT(data.grid[i].v, 0.5f);
    EXPECT_GT(fw::Vector3::Dot(p - finish->transform().position(), finish->transform().forward()),
              data.finishSize.z / 2 + 2.0f)
        << "slot " << i;
    for (int j = 0; j < i; ++j)
      EXPECT_GT(Vector3::Distance(p, spawner->transform().GetChild(j)->position()), 6.0f) << i << " " << j;
  }
  // The racers face along the course.
  Vector3 along = surface(0)->GetCatmullSurfacePos({0.5f, 0.03f}) - surface(0)->GetCatmullSurfacePos({0.5f, 0.0f});
  EXPECT_GT(Vector3::Dot(spawner->transform().forward(), along.normalized()), 0.95f);
  // A racer put on a slot finds the ground with its ground ray (from 2 above, 2.5 long) at once.
  for (int i = 0; i < 10; ++i) {
    fw::Transform* slot = spawner->transform().GetChild(i);
    fw::RaycastHit hit;
    ASSERT_TRUE(fw::Physics::Raycast(slot->position() + slot->up() * 2.0f, -slot->up(), 2.5f,
                                     fw::Layers::Mask(fw::Layers::kGround), hit))
        << "slot " << i;
    EXPECT_EQ(hit.collider->rootObject(), piece(data.grid[i].piece)->gameObject());
    EXPECT_NEAR(hit.textureCoord.x, data.grid[i].u, 0.02f);
    EXPECT_NEAR(hit.textureCoord.y, data.grid[i].v, 0.01f);
  }
  for (const char* mark : {"/TutorialMark0", "/TutorialMark1"}) {
    fw::GameObject* m = fw::GameObject::Find(mark);
    ASSERT_NE(m, nullptr) << mark;
    EXPECT_LT(DistanceToSurface(0, m->transform().position()), 0.5f);
  }
}

TEST_P(TrackSceneTest, WaterDeathZonesAndIce) {
  fw::GameObject* ocean = fw::GameObject::Find("/Ocean");
  ASSERT_NE(ocean, nullptr);
  EXPECT_FLOAT_EQ(ocean->transform().position().y, data.waterHeight);
  fw::GameObject* death = fw::GameObject::Find("/Death");
  ASSERT_NE(death, nullptr);
  EXPECT_GT(death->transform().childCount(), 2 * pieces());
  for (int i = 0; i < death->transform().childCount(); ++i) {
    auto* t = death->transform().GetChild(i)->gameObject()->GetComponent<ItemTrigger>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->mType, ItemTrigger::Type::kDeath);
  }
  fw::GameObject* ice = fw::GameObject::Find("/Ice");
  ASSERT_NE(ice, nullptr);
  for (int i = 0; i < ice->transform().childCount(); ++i)
    EXPECT_EQ(ice->transform().GetChild(i)->gameObject()->layer(), fw::Layers::kIce);
}

// Whether a point lies inside an oriented box grown by a margin on every side.
bool InsideBox(const TrackData::Box& box, const Vector3& p, float margin) {
  Vector3 local = fw::Quaternion::Inverse(box.rotation) * (p - box.center);
  return std::fabs(local.x) < box.size.x * 0.5f + margin && std::fabs(local.y) < box.size.y * 0.5f + margin &&
         std::fabs(local.z) < box.size.z * 0.5f + margin;
}

TEST_P(TrackSceneTest, NoDeathZoneOrIceReachesARacerOnTheSurface) {
  // A racer riding anywhere on the surface (its body up to 3 above it) touches neither.
  for (int i = 0; i < pieces(); ++i) {
    const VoMeshSmoothCollider& s = *surface(i);
    for (int a = 0; a <= 10; ++a)
      for (int b = 0; b <= 300; ++b) {
        fw::Vector2 uv(a / 10.0f, b / 300.0f);
        VoMeshSmoothCollider::SurfaceInfoRequest req;
        req.mInUV = uv;
        s.GetSurfaceInfo(req);
        for (float lift : {0.5f, 3.0f}) {
          Vector3 p = s.GetCatmullSurfacePos(uv) + req.mOutUp * lift;
          for (size_t d = 0; d < data.death.size(); ++d)
            ASSERT_FALSE(InsideBox(data.death[d], p, 1.0f))
                << "death zone " << d << " at piece " << i << " uv " << uv.x << "," << uv.y << " point " << p.x << ","
                << p.y << "," << p.z << " box " << data.death[d].center.x << "," << data.death[d].center.y << ","
                << data.death[d].center.z;
          for (size_t k = 0; k < data.ice.size(); ++k)
            ASSERT_FALSE(InsideBox(data.ice[k], p, 4.0f))
                << "ice " << k << " at piece " << i << " uv " << uv.x << "," << uv.y;
        }
      }
  }
}

TEST_P(TrackSceneTest, GroundStaysUnderTheRoad) {
  const TrackData::Terrain& t = data.terrain;
  if (t.heights.empty()) GTEST_SKIP() << "no ground on this track";
  int checked = 0;
  for (int i = 0; i < pieces(); ++i)
    for (int k = 0; k <= 200; ++k) {
      VoMeshSmoothCollider::SurfaceInfoRequest req;
      req.mInUV = {0.5f, k / 200.0f};
      surface(i)->GetSurfaceInfo(req);
      if (req.mOutUp.y < 0.7f) continue;  // a loop's top has air under it
      Vector3 p = surface(i)->GetCatmullSurfacePos(req.mInUV);
      int col = static_cast<int>(std::floor((p.x - t.x0) / t.cell));
      int row = static_cast<int>(std::floor((p.z - t.z0) / t.cell));
      for (int r = row; r <= row + 1; ++r)
        for (int c = col; c <= col + 1; ++c) {
          if (r < 0 || c < 0 || r >= t.rows || c >= t.columns) continue;
          EXPECT_LT(t.heights[r * t.columns + c], p.y - 1.0f) << "piece " << i << " v " << k / 200.0f;
          ++checked;
        }
    }
  EXPECT_GT(checked, 100);
}

// What each track is meant to be, measured on its built surfaces.
TEST_P(TrackSceneTest, HasTheCharacterOfItsDesign) {
  struct Sample {
    Vector3 pos, up;
    int piece;
    float v;
  };
  std::vector<Sample> centre;
  float minY = 1e30f, maxY = -1e30f, maxBank = 0, minWidth = 1e30f;
  for (int i = 0; i < pieces(); ++i) {
    const int steps = static_cast<int>(length(i) / 10.0f);
    for (int k = 0; k <= steps; ++k) {
      float v = static_cast<float>(k) / steps;
      VoMeshSmoothCollider::SurfaceInfoRequest req;
      req.mInUV = {0.5f, v};
      surface(i)->GetSurfaceInfo(req);
      Vector3 p = surface(i)->GetCatmullSurfacePos({0.5f, v});
      centre.push_back({p, req.mOutUp, i, v});
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      // Bank: how far the surface's right leans from level.
      maxBank = std::max(maxBank, std::fabs(90.0f - Vector3::Angle(req.mOutRight, Vector3::up())));
      minWidth = std::min(minWidth, Vector3::Distance(surface(i)->GetCatmullSurfacePos({0, v}),
                                                      surface(i)->GetCatmullSurfacePos({1, v})));
    }
  }
  const std::string name = GetParam();
  float lowestUp = 1;
  for (const Sample& c : centre) lowestUp = std::min(lowestUp, c.up.y);
  // The most any two parts of the course lie over one another.
  float overpass = 0;
  for (size_t a = 0; a < centre.size(); a += 2)
    for (size_t b = a + 60; b < centre.size(); b += 2) {
      float dx = centre[a].pos.x - centre[b].pos.x, dz = centre[a].pos.z - centre[b].pos.z;
      if (dx * dx + dz * dz < 15 * 15) overpass = std::max(overpass, std::fabs(centre[a].pos.y - centre[b].pos.y));
    }
  // Jumps: hand-overs where the next piece starts away from where this one ends.
  int jumps = 0;
  for (int i = 0; i < pieces(); ++i) {
    Vector3 end = surface(i)->GetCatmullSurfacePos({0.5f, 1.0f});
    Vector3 start = surface((i + 1) % pieces())->GetCatmullSurfacePos({0.5f, 0.0f});
    if (Vector3::Distance(end, start) > 10.0f) {
      ++jumps;
      EXPECT_LT(start.y, end.y) << "a jump lands lower than it takes off, after piece " << i;
    }
  }
  if (name == "Oval") {
    EXPECT_EQ(pieces(), 1);
    EXPECT_LT(maxY - minY, 1.0f);  // flat
    EXPECT_LT(maxBank, 3.0f);
    EXPECT_GT(minWidth, 90.0f);                 // wide and forgiving
    EXPECT_LT(minY - data.waterHeight, 10.0f);  // on the water
  } else if (name == "Infinity") {
    EXPECT_GT(overpass, 40.0f);  // one crossing passes over the other
  } else if (name == "OvalUp") {
    EXPECT_GT(minY - data.waterHeight, 400.0f);  // far above the sea
    EXPECT_GT(maxBank, 25.0f);
  } else if (name == "LoopForest") {
    EXPECT_LT(lowestUp, -0.95f);  // upside down at the top of the loop
    EXPECT_GT(maxY - minY, 60.0f);
    EXPECT_GT(data.ice.size(), 150u);  // a forest of ice pillars
  } else if (name == "Cliff") {
    EXPECT_GE(jumps, 2);
    EXPECT_GT(minY - data.waterHeight, 40.0f);  // over the sea
  } else if (name == "Peak") {
    EXPECT_GT(maxY - minY, 350.0f);  // a climb up the mountain
    EXPECT_GT(maxBank, 25.0f);       // banked hairpins
  }
  if (name != "Cliff") {
    EXPECT_EQ(jumps, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(AllTracks, TrackSceneTest, ::testing::ValuesIn(kTrackScenes),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace frostwake
