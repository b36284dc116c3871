// The pictures the tracks are painted with: marks where the race needs them, pointing the right way,
// ice unlike the road, the same picture every run.
#include <gtest/gtest.h>

#include "content/tracks/TrackTextures.h"

namespace frostwake {
namespace {

using namespace tracktextures;

fw::Color Mean(const fw::Texture2D& t) {
  double r = 0, g = 0, b = 0;
  for (const fw::Color32& p : t.pixels()) {
    r += p.r;
    g += p.g;
    b += p.b;
  }
  const double n = 255.0 * static_cast<double>(t.pixels().size());
  return fw::Color(static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n));
}

bool IsMarked(const fw::Color32& p) { return p.g < 200; }  // snow stays bright in every channel; marks are not

TEST(TrackTextures, ChevronsOnTheRacingLinePointTheWayTheRaceGoes) {
  const fw::Color red(0.9f, 0.1f, 0.1f);
  fw::Texture2DPtr t = SurfaceTexture(red, 256);
  const int size = t->width();
  // Within one arrow, the middle of the V is marked further along (+y) than its arms.
  auto firstMarked = [&](int x) {
    for (int y = 0; y < size / kChevrons; ++y)
      if (IsMarked(t->GetPixel32(x, y))) return y;
    return -1;
  };
  const int middle = firstMarked(size / 2), arm = firstMarked(static_cast<int>(size * 0.6f));
  ASSERT_GE(middle, 0);
  ASSERT_GE(arm, 0);
  EXPECT_GT(middle, arm + size / 32);
  // The arrow wears the mark colour: red is the strongest channel there.
  fw::Color32 mark = t->GetPixel32(size / 2, middle + 2);
  EXPECT_GT(mark.r, mark.g + 40);
}

TEST(TrackTextures, LaneMarksAreDashedAndTheRestIsSnow) {
  fw::Texture2DPtr t = SurfaceTexture(fw::Color(0.2f, 0.6f, 0.3f), 256);
  const int size = t->width();
  const int dash = size / kLaneDashes;
  for (float mark : kLaneMarks) {
    const int x = static_cast<int>(mark * size);
    EXPECT_TRUE(IsMarked(t->GetPixel32(x, dash / 2))) << mark;          // in a dash
    EXPECT_FALSE(IsMarked(t->GetPixel32(x, dash + dash / 2))) << mark;  // in the gap after it
  }
  // Between the marks and the arrows: snow, bright but not flat white (grain).
  int lowest = 255, highest = 0;
  for (int y = 0; y < size; ++y) {
    fw::Color32 p = t->GetPixel32(static_cast<int>(size * 0.2f), y);
    lowest = std::min<int>(lowest, p.g);
    highest = std::max<int>(highest, p.g);
  }
  EXPECT_GT(lowest, 200);
  EXPECT_GT(highest - lowest, 6);
}

TEST(TrackTextures, IceIsBlueAgainstTheWhiteRoadAndKerbsAlternate) {
  fw::Color road = Mean(*SurfaceTexture(fw::Color(0.9f, 0.1f, 0.1f)));
  fw::Color ice = Mean(*IceTexture());
  EXPECT_GT(road.r, 0.8f);
  EXPECT_GT(ice.b, ice.r + 0.3f);
  EXPECT_LT(ice.r, road.r - 0.3f);

  fw::Texture2DPtr kerb = KerbTexture(fw::Color(1, 0, 0));
  EXPECT_EQ(kerb->GetPixel32(2, 4), (fw::Color32{255, 0, 0, 255}));
  EXPECT_EQ(kerb->GetPixel32(2, 20), (fw::Color32{247, 247, 247, 255}));
}

TEST(TrackTextures, EveryPictureIsTheSameEachRunAndRepeats) {
  const fw::Color edge(0.5f, 0.2f, 0.8f);
  EXPECT_FALSE(SurfaceTexture(edge)->isPainted()) << "painted when first used, which a headless race never does";
  EXPECT_EQ(SurfaceTexture(edge)->pixels(), SurfaceTexture(edge)->pixels());
  EXPECT_EQ(IceTexture()->pixels(), IceTexture()->pixels());
  EXPECT_EQ(RockTexture()->pixels(), RockTexture()->pixels());
  for (fw::Texture2DPtr t : {SurfaceTexture(edge), IceTexture(), RockTexture(), GrainTexture()})
    EXPECT_EQ(t->wrapMode, fw::TextureWrapMode::kRepeat);
  // No seam where the picture meets its own next copy: the last row differs from the first no more
  // than neighbouring rows do.
  fw::Texture2DPtr ice = IceTexture(128);
  auto rowGap = [&](int a, int b) {
    int worst = 0;
    for (int x = 0; x < 128; ++x) worst = std::max(worst, std::abs(ice->GetPixel32(x, a).b - ice->GetPixel32(x, b).b));
    return worst;
  };
  EXPECT_LE(rowGap(127, 0), std::max(rowGap(63, 64), rowGap(64, 65)) + 12);
}

}  // namespace
}  // namespace frostwake
