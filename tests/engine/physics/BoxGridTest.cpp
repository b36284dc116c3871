// The grid only narrows the search: after the exact test, its answers must be the brute-force ones,
// each item given once, wherever the boxes lie.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/physics/BoxGrid.h"

using fw::detail::BoxGrid;

namespace {

struct Box {
  float minX, minZ, maxX, maxZ;
};

Box Around(float x, float z, float half) { return {x - half, z - half, x + half, z + half}; }

// Touching counts: the triggers' own test takes shared edges as overlap.
bool Overlap(const Box& a, const Box& b) {
  return a.minX <= b.maxX && a.maxX >= b.minX && a.minZ <= b.maxZ && a.maxZ >= b.minZ;
}

struct Case {
  const char* what;
  std::vector<Box> items;
  std::vector<Box> queries;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

std::vector<Box> Crowd(float x, float z, int n, float spacing, float half) {
  std::vector<Box> out;
  for (int i = 0; i < n; ++i)
    out.push_back(Around(x + spacing * static_cast<float>(i % 7), z + spacing * static_cast<float>(i / 7), half));
  return out;
}

std::vector<Case> Cases() {
  const float cell = 20.0f;
  return {
      {"overlapping, touching and far apart",
       {Around(0, 0, 1), Around(20, 0, 1), Around(21, 0, 1), Around(500, 500, 1), Around(-500, 3, 1)},
       {Around(0, 0, 20), Around(19, 0, 0), Around(500, 500, 0.5f), Around(250, 250, 10)}},
      {"edges exactly on cell borders",
       {{0, 0, cell, cell}, {cell, cell, 2 * cell, 2 * cell}, {-cell, -cell, 0, 0}, {2 * cell, 0, 3 * cell, cell}},
       {{cell, cell, cell, cell}, {0, 0, 0, 0}, {-0.001f, -0.001f, -0.0005f, -0.0005f}, {2 * cell, 0, 2 * cell, 0}}},
      {"many in one cell",
       Crowd(3, 3, 60, 0.1f, 0.5f),
       {Around(3, 3, 0.1f), Around(3.5f, 3.2f, 20), Around(30, 30, 5)}},
      {"a crowd over many cells",
       Crowd(-70, -70, 49, 19.0f, 1.0f),
       {Around(0, 0, 20), Around(-70, -70, 1), Around(40, -10, 35), Around(1000, 0, 20)}},
      {"leaving the grid",
       {Around(1e30f, 0, 1),
        Around(-1e30f, -1e30f, 1),
        Around(5e9f, 5e9f, 1e9f),
        Around(0, 0, 1),
        {-kInf, 0, kInf, 1},
        {kNaN, 0, kNaN, 1},
        {0, kNaN, 1, 2}},
       {Around(0, 0, 5),
        Around(1e30f, 0, 5),
        Around(-1e30f, -1e30f, 1e29f),
        {-kInf, -kInf, kInf, kInf},
        {kNaN, kNaN, kNaN, kNaN},
        Around(5e9f, 5e9f, 1)}},
      {"items wider than the cells",
       {{-1000, -5, 1000, 5}, {-5, -1000, 5, 1000}, Around(100, 100, 1)},
       {Around(0, 0, 1), Around(900, 0, 1), Around(100, 100, 0.5f), Around(-300, -300, 1)}},
      {"nothing in the grid", {}, {Around(0, 0, 10)}},
  };
}

}  // namespace

TEST(BoxGridTest, GivesEveryOverlappingItemOnceAsTheWalkOfAllDoes) {
  BoxGrid grid(20.0f);
  for (Case c : Cases()) {
    // Each case as it is, then among a crowd far away (enough items for the cells rather than a walk
    // of all), each built twice over the same storage: a build must not see the one before.
    for (int round = 0; round < 4; ++round) {
      if (round == 2)
        for (Box b : Crowd(1e5f, -1e5f, 40, 30.0f, 1.0f)) c.items.push_back(b);
      grid.Clear();
      for (const Box& b : c.items) grid.Add(b.minX, b.minZ, b.maxX, b.maxZ);
      grid.Finish();
      for (size_t q = 0; q < c.queries.size(); ++q) {
        const Box& query = c.queries[q];
        std::vector<uint32_t> given;
        grid.ForEachNear(query.minX, query.minZ, query.maxX, query.maxZ, [&](uint32_t i) { given.push_back(i); });
        std::set<uint32_t> once(given.begin(), given.end());
        EXPECT_EQ(once.size(), given.size()) << c.what << ", round " << round << ", query " << q;
        std::set<uint32_t> found, expected;
        for (uint32_t i : once) {
          ASSERT_LT(i, c.items.size()) << c.what;
          if (Overlap(c.items[i], query)) found.insert(i);
        }
        for (uint32_t i = 0; i < c.items.size(); ++i)
          if (Overlap(c.items[i], query)) expected.insert(i);
        EXPECT_EQ(found, expected) << c.what << ", round " << round << ", query " << q;
      }
    }
  }
}

TEST(BoxGridTest, AQueryAmongManyGetsItsNeighboursAlone) {
  // A line of racers 30 apart, as a field strung out along a straight.
  BoxGrid grid(20.0f);
  grid.Clear();
  for (int i = 0; i < 100; ++i) grid.Add(30.0f * i - 1, -1, 30.0f * i + 1, 1);
  grid.Finish();
  auto near = [&](float x, float reach) {
    std::vector<uint32_t> given;
    grid.ForEachNear(x - reach, -reach, x + reach, reach, [&](uint32_t i) { given.push_back(i); });
    return std::set<uint32_t>(given.begin(), given.end());
  };
  EXPECT_EQ(near(1500, 20), (std::set<uint32_t>{50}));
  EXPECT_EQ(near(1500, 29), (std::set<uint32_t>{49, 50, 51}));  // touching the neighbours' boxes
  EXPECT_EQ(near(1515, 14), (std::set<uint32_t>{50, 51}));
  EXPECT_EQ(near(-100, 20), (std::set<uint32_t>{}));
}
