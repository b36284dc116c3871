// Track pieces, their racing lines and the look-ahead query that runs from piece to piece.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Log.h"
#include "game/track/TrackTestSupport.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

using fw::Vector2;
using fw::Vector3;
using testing::FlatPiece;
using testing::MakeFlatPiece;
using testing::StraightLine;

#define EXPECT_VEC_NEAR(a, b) EXPECT_LT(Vector3::Distance((a), (b)), 0.01f) << (a).x << "," << (a).y << "," << (a).z

class TrackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    Track::sTracks.reset();
  }
  void TearDown() override {
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
  }
  // Pieces laid end to end along z, each 100 wide, with one centre line.
  std::vector<FlatPiece> Circuit(const std::vector<float>& lengths) {
    std::vector<FlatPiece> out;
    fw::World::BuildScope scope(world);
    float z = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
      out.push_back(MakeFlatPiece(static_cast<int>(i), 100, lengths[i], z, {StraightLine(0.5f)}));
      z += lengths[i];
    }
    return out;
  }
  fw::World world;
};

TEST_F(TrackTest, PiecesRegisterAtTheirIndexAndADuplicateIsReported) {
  fw::GameObject* a = fw::GameObject::Create("A");
  fw::GameObject* b = fw::GameObject::Create("B");
  Track* t2 = nullptr;
  Track* t0 = nullptr;
  {
    fw::World::BuildScope scope(world);
    t2 = a->AddComponent<Track>();
    t2->mIndex = 2;
    t0 = b->AddComponent<Track>();
  }
  ASSERT_TRUE(Track::sTracks.has_value());
  ASSERT_EQ(Track::sTracks->size(), 3u);
  EXPECT_EQ((*Track::sTracks)[0], t0);
  EXPECT_EQ((*Track::sTracks)[1], nullptr);
  EXPECT_EQ((*Track::sTracks)[2], t2);
  EXPECT_FALSE(fw::LogCapture::Contains("Track: Index isn't setup!"));

  // A second piece at index 0 takes the slot, and says so.
  Track* again = fw::GameObject::Create("C")->AddComponent<Track>();
  EXPECT_TRUE(fw::LogCapture::Contains("Track: Index isn't setup!"));
  EXPECT_EQ((*Track::sTracks)[0], again);

  // Destroying any piece clears the list; the next scene builds it anew.
  fw::DestroyImmediate(a);
  EXPECT_FALSE(Track::sTracks.has_value());
}

TEST_F(TrackTest, PieceLengthIsMeasuredAlongTheMiddleOfTheSurface) {
  auto pieces = Circuit({800});
  const TrackLine& line = *pieces[0].lines[0];
  EXPECT_NEAR(line.mDistance, 800.0f, 0.05f);
  EXPECT_FLOAT_EQ(line.mVDistanceRatio, 1.0f / line.mDistance);
  float d = -1;
  pieces[0].track->RequestDistance(d);
  EXPECT_EQ(d, line.mDistance);

  // A piece without lines leaves the asker's value as it was.
  fw::GameObject* bare = fw::GameObject::Create("Bare");
  auto* track = bare->AddComponent<Track>();
  track->mIndex = 5;
  bare->AddComponent<TrackLineGroup>();
  float keep = 42;
  track->RequestDistance(keep);
  EXPECT_EQ(keep, 42.0f);
}

TEST_F(TrackTest, ALineListeningToItsSurfaceIsMeasuredAgainWhenTheGridIsRebuilt) {
  auto pieces = Circuit({800});
  TrackLine& line = *pieces[0].lines[0];
  line.ListenForColChange();
  EXPECT_TRUE(line.mIsListeningForColChange);
  pieces[0].surface->Init(*testing::FlatGrid(100, 1200, 0));
  EXPECT_NEAR(line.mDistance, 1200.0f, 0.1f);
  float d = 0;
  pieces[0].track->RequestDistance(d);
  EXPECT_EQ(d, line.mDistance);
}

TEST_F(TrackTest, SmoothedLinePassesThroughItsPointsAndPicksItsSide) {
  auto pieces = Circuit({1000});
  TrackLine& line = *pieces[0].lines[0];
  line.mPoints = StraightLine(0.5f, 0.2f);
  line.mPoints[2].mU = 0.7f;  // a bend at v 0.5
  line.mPoints[2].mWidthRight = 0.1f;
  EXPECT_NEAR(line.GetSmoothedUV(0, 0.5f).x, 0.7f, 1e-6f);
  EXPECT_NEAR(line.GetSmoothedUV(1, 0.5f).x, 0.8f, 1e-6f);
  EXPECT_NEAR(line.GetSmoothedUV(-1, 0.5f).x, 0.5f, 1e-6f);
  EXPECT_NEAR(line.GetSmoothedUV(7, 0.5f).x, 0.5f, 1e-6f);  // any other side is the left edge
  // Between points it bends smoothly through them, V passed through unchanged.
  Vector2 mid = line.GetSmoothedUV(0, 0.375f);
  EXPECT_GT(mid.x, 0.5f);
  EXPECT_LT(mid.x, 0.7f);
  EXPECT_FLOAT_EQ(mid.y, 0.375f);
  // The last point's V is still on the line; beyond it the answer is (0, v).
  EXPECT_NEAR(line.GetSmoothedUV(0, 1.0f).x, 0.5f, 1e-6f);
  EXPECT_EQ(line.GetSmoothedUV(0, 1.01f), Vector2(0, 1.01f));
  // Positions come from the surface.
  EXPECT_VEC_NEAR(line.GetCenterPos(0.5f), Vector3(70, 0, 500));
  EXPECT_VEC_NEAR(line.GetPos(0.25f, 0.1f), Vector3(25, 0, 100));
}

TEST_F(TrackTest, GetInfoAdvancesByTheLookAheadAndKeepsTheLastAnswerPastTheEnd) {
  auto pieces = Circuit({1000});
  const TrackLine& line = *pieces[0].lines[0];
  TrackLine::Info info;
  info.mInGroundV = 0.2f;
  info.mInOffsetDistance = 100;
  line.GetInfo(info);
  ASSERT_TRUE(info.mIsFound);
  EXPECT_NEAR(info.mInGroundV, 0.3f, 1e-4f);
  EXPECT_VEC_NEAR(info.mOutCenter, Vector3(50, 0, 300));
  EXPECT_VEC_NEAR(info.mOutLeft, Vector3(30, 0, 300));
  EXPECT_VEC_NEAR(info.mOutRight, Vector3(70, 0, 300));

  // Exactly on the last point is not found (the test is strictly greater): outputs stay.
  info.mInGroundV = 1.0f;
  info.mInOffsetDistance = 0;
  line.GetInfo(info);
  EXPECT_TRUE(info.mIsFound);
  EXPECT_VEC_NEAR(info.mOutCenter, Vector3(50, 0, 300));
}

TEST_F(TrackTest, GetInfoAnswersAsTheSmoothedLineDoesForAnyOrderOfPoints) {
  // Lines in order, with repeated V, going back, and with a NaN; each V asked is also asked of the
  // smoothed line itself, which picks its stretch on its own. Found is "some point after the first
  // lies strictly ahead".
  auto pieces = Circuit({1000});
  TrackLine& line = *pieces[0].lines[0];
  const float nan = std::nanf("");
  const std::vector<std::vector<float>> lines = {
      {0.0f, 0.25f, 0.5f, 0.75f, 1.0f},
      {0.0f, 0.3f, 0.3f, 0.3f, 0.9f},
      {0.0f, 0.6f, 0.2f, 0.8f, 0.4f},
      {0.5f, 0.1f, 0.1f, 0.7f},
      {0.0f, nan, 0.5f, 1.0f},
      {0.2f},
      {0.3f, 0.3f},
  };
  const std::vector<float> asked = {-1.0f, 0.0f, 0.1f,  0.2f, 0.25f, 0.3f, 0.35f, 0.5f,
                                    0.6f,  0.7f, 0.75f, 0.8f, 0.9f,  1.0f, 1.5f,  nan};
  for (size_t k = 0; k < lines.size(); ++k) {
    line.mPoints.assign(lines[k].size(), TrackLine::Point{});
    for (size_t i = 0; i < lines[k].size(); ++i) {
      line.mPoints[i].mV = lines[k][i];
      line.mPoints[i].mU = 0.3f + 0.1f * static_cast<float>(i % 3);
      line.mPoints[i].mWidthLeft = 0.1f + 0.05f * static_cast<float>(i);
      line.mPoints[i].mWidthRight = 0.2f;
    }
    for (float v : asked) {
      bool ahead = false;
      for (size_t i = 1; i < lines[k].size(); ++i) ahead = ahead || lines[k][i] > v;
      TrackLine::Info info;
      info.mInGroundV = v;
      line.GetInfo(info);
      ASSERT_EQ(info.mIsFound, ahead) << "line " << k << " v " << v;
      if (!ahead) continue;
      auto eq = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
      auto same = [&](Vector3 a, Vector3 b) { return eq(a.x, b.x) && eq(a.y, b.y) && eq(a.z, b.z); };
      auto at = [&](float side) {
        Vector2 uv = line.GetSmoothedUV(side, v);
        return line.GetPos(uv.x, uv.y);
      };
      EXPECT_TRUE(same(info.mOutCenter, at(0.0f))) << "line " << k << " v " << v;
      EXPECT_TRUE(same(info.mOutLeft, at(-1.0f))) << "line " << k << " v " << v;
      EXPECT_TRUE(same(info.mOutRight, at(1.0f))) << "line " << k << " v " << v;
    }
  }
}

TEST_F(TrackTest, LookAheadCrossesTheEndOfTheLastPieceOntoPieceZero) {
  auto pieces = Circuit({1000, 500});
  TrackLine::Info info;
  info.mInGroundU = 0.5f;
  info.mInGroundV = 0.9f;  // 50 left on piece 1
  info.mInOffsetDistance = 150;
  pieces[1].track->RequestTrackLineInfo(info);
  ASSERT_TRUE(info.mIsFound);
  EXPECT_EQ(info.mOutTrackLineGroupID, pieces[0].group->mID);
  EXPECT_NEAR(info.mInGroundV, 0.1f, 1e-5f);
  EXPECT_NEAR(info.mInOffsetDistance, 100.0f, 1e-3f);
  EXPECT_VEC_NEAR(info.mOutCenter, Vector3(50, 0, 100));
}

TEST_F(TrackTest, LookAheadLongerThanAPieceIsHandedOnPieceByPiece) {
  auto pieces = Circuit({300, 200, 400});
  TrackLine::Info info;
  info.mInGroundU = 0.5f;
  info.mInGroundV = 0.5f;        // 150 left on piece 0
  info.mInOffsetDistance = 450;  // 150 + all 200 of piece 1 + 100 into piece 2
  pieces[0].track->RequestTrackLineInfo(info);
  ASSERT_TRUE(info.mIsFound);
  EXPECT_EQ(info.mOutTrackLineGroupID, pieces[2].group->mID);
  EXPECT_NEAR(info.mInGroundV, 0.25f, 1e-4f);
  EXPECT_VEC_NEAR(info.mOutCenter, Vector3(50, 0, 600));
}

TEST_F(TrackTest, ARunawayLookAheadStopsWithAnError) {
  auto pieces = Circuit({1, 1});
  TrackLine::Info info;
  info.mInOffsetDistance = 1e7f;
  pieces[0].track->RequestTrackLineInfo(info);
  EXPECT_FALSE(info.mIsFound);
  EXPECT_TRUE(fw::LogCapture::Contains("TrackLineGroup: look-ahead runs through too many pieces"));
}

TEST_F(TrackTest, ANewGroupChoosesTheNearestLineAndThenKeepsIt) {
  FlatPiece piece;
  {
    fw::World::BuildScope scope(world);
    piece = MakeFlatPiece(0, 100, 1000, 0, {StraightLine(0.5f), StraightLine(0.3f), StraightLine(0.9f)});
  }
  ASSERT_EQ(piece.group->mTrackLines.size(), 3u);
  // Nearest to line 2 (u 0.9), although line 1 is nearer than line 0.
  TrackLine::Info info;
  info.mInGroundU = 0.85f;
  info.mInGroundV = 0.1f;
  info.mInOffsetDistance = 10;
  piece.track->RequestTrackLineInfo(info);
  EXPECT_EQ(info.mOutTrackLineIndex, 2);
  EXPECT_EQ(info.mOutTrackLineGroupID, piece.group->mID);
  EXPECT_NEAR(info.mOutCenter.x, 90.0f, 1e-3f);

  // On the same group the asker stays on its line wherever it is.
  info.mInTrackLineGroupID = info.mOutTrackLineGroupID;
  info.mInTrackLineIndex = 1;
  info.mInGroundU = 0.88f;
  piece.track->RequestTrackLineInfo(info);
  EXPECT_EQ(info.mOutTrackLineIndex, 1);
  EXPECT_NEAR(info.mOutCenter.x, 30.0f, 1e-3f);

  // A stale line index (a record kept from another track) falls back to the reference line.
  info.mInTrackLineIndex = 7;
  piece.track->RequestTrackLineInfo(info);
  EXPECT_EQ(info.mOutTrackLineIndex, 0);
  EXPECT_NEAR(info.mOutCenter.x, 50.0f, 1e-3f);
}

}  // namespace
}  // namespace frostwake
