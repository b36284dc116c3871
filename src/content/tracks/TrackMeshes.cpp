/*
 * Builds box, flat square and height-grid meshes in code, each in a single colour. A builder fills
 * positions, texture coordinates and triangles first and then calls Finish, which sizes the
 * colours from the completed vertex list. The caller gets a shared mesh ready to hang on an
 * object.
 */
#include "content/tracks/TrackMeshes.h"

#include <memory>

namespace frostwake::trackmeshes {

using namespace fw;

namespace {
void Finish(Mesh& m, const Color& c) {
  m.colors.assign(m.vertices.size(), c);
  m.MarkChanged();
}
}  // namespace

MeshPtr Box(const Vector3& inSize, const Color& inColor) {
  auto m = std::make_shared<Mesh>();
  m->name = "Box";
  const Vector3 h = inSize * 0.5f;
  // Each face: its normal and two axes spanning it, wound clockwise seen from outside.
  const Vector3 normals[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                              Vector3::down(),  Vector3::forward(), Vector3::back()};
  for (const Vector3& n : normals) {
    // The helper axis must not be parallel to the normal or the cross product would be zero, so
    // the top and bottom faces use forward.
    Vector3 a = std::abs(n.y) > 0.5f ? Vector3::forward() : Vector3::up();
    Vector3 b = Vector3::Cross(n, a);
    // Faces share no vertices, 24 in total, so each corner keeps its face's normal and the edges
    // stay hard.
    int base = m->vertexCount();
    const float su[4] = {-1, -1, 1, 1};
    const float sv[4] = {-1, 1, 1, -1};
    for (int k = 0; k < 4; ++k) {
      Vector3 p = n + a * sv[k] + b * su[k];
      m->vertices.push_back(Vector3::Scale(p, h));
      m->normals.push_back(n);
      m->uv.push_back({(su[k] + 1) * 0.5f, (sv[k] + 1) * 0.5f});
    }
    m->triangles.insert(m->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  Finish(*m, inColor);
  return m;
}

MeshPtr Plane(float inSize, const Color& inColor) {
  auto m = std::make_shared<Mesh>();
  m->name = "Plane";
  const float h = inSize * 0.5f;
  m->vertices = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
  m->normals.assign(4, Vector3::up());
  m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m->triangles = {0, 1, 2, 0, 2, 3};
  Finish(*m, inColor);
  return m;
}

MeshPtr Terrain(const TrackData::Terrain& inTerrain, const Color& inColor) {
  auto m = std::make_shared<Mesh>();
  m->name = "Terrain";
  const int cols = inTerrain.columns, rows = inTerrain.rows;
  // Too small a grid or a mismatched height count gives an empty mesh instead of reading past the
  // heights.
  if (cols < 2 || rows < 2 || static_cast<int>(inTerrain.heights.size()) != cols * rows) return m;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      m->vertices.push_back({inTerrain.x0 + inTerrain.cell * static_cast<float>(i), inTerrain.heights[j * cols + i],
                             inTerrain.z0 + inTerrain.cell * static_cast<float>(j)});
      m->uv.push_back(
          {static_cast<float>(i) / static_cast<float>(cols - 1), static_cast<float>(j) / static_cast<float>(rows - 1)});
    }
  for (int j = 0; j + 1 < rows; ++j)
    for (int i = 0; i + 1 < cols; ++i) {
      // With 3 columns, the cell at i = 0, j = 1 has a = 3, b = 4, c = 6, d = 7 and is split along
      // a-d.
      int a = j * cols + i, b = a + 1, c = a + cols, d = c + 1;
      m->triangles.insert(m->triangles.end(), {a, c, d, a, d, b});
    }
  m->RecalculateNormals();
  Finish(*m, inColor);
  return m;
}

}  // namespace frostwake::trackmeshes
