// A mesh's pieces: runs of whole triangles, as many as fit, the last one ragged.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/MeshPieces.h"

namespace fw {
namespace {

TEST(MeshPiecesTest, SmallMeshesAndRaggedEndsSplitWhole) {
  struct Case {
    int indices;  // a strip's index count, possibly ending in a part triangle
    int perPiece;
    std::vector<int> counts;  // each piece's indices
  };
  const Case cases[] = {
      {0, 4, {}},        {3, 4, {3}},       {12, 4, {12}},
      {15, 4, {12, 3}},  {25, 4, {12, 12}},  // the last index makes no triangle
      {9, 1, {3, 3, 3}}, {9, 0, {3, 3, 3}},  // a piece holds a triangle at least
  };
  for (const Case& c : cases) {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    for (int i = 0; i < c.indices; ++i) {
      vertices.push_back(Vector3(static_cast<float>(i), static_cast<float>(i % 3), 0.0f));
      indices.push_back(static_cast<uint32_t>(i));
    }
    std::vector<int> counts;
    for (const MeshPiece& piece : MeshPieces::Split(vertices, indices, c.perPiece)) counts.push_back(piece.indexCount);
    EXPECT_EQ(counts, c.counts) << c.indices << " indices, " << c.perPiece << " a piece";
  }
}

}  // namespace
}  // namespace fw
