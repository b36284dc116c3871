/*
 * Builds meshes in code and colours them per vertex. Box, Plane and Terrain lay out their own
 * corners, while EdgeBands reads the grid of an existing swept surface and lays a strip along each
 * side of it. These four end in Finish, which needs the vertices complete; a grid that fails its
 * checks comes back as an empty mesh instead. PaintTerrain works on a finished mesh and replaces
 * its single colour with one chosen per vertex from slope and height.
 */
#include "content/tracks/TrackMeshes.h"

#include <algorithm>
#include <memory>

namespace frostwake::trackmeshes {

using namespace fw;

namespace {
// Call it last: the colour list is sized from the vertices present now, so any added later would
// have no colour.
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
    // The first axis must not be parallel to the normal, or the cross product would be zero; top
    // and bottom faces therefore use forward instead of up.
    Vector3 a = std::abs(n.y) > 0.5f ? Vector3::forward() : Vector3::up();
    Vector3 b = Vector3::Cross(n, a);
    int base = m->vertexCount();
    const float su[4] = {-1, -1, 1, 1};
    const float sv[4] = {-1, 1, 1, -1};
    for (int k = 0; k < 4; ++k) {
      Vector3 p = n + a * sv[k] + b * su[k];
      // Corners are built on a cube reaching from -1 to 1, then scaled by the half size: for size
      // (2, 4, 6) the right face's first corner (1, -1, -1) becomes (1, -2, -3).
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
  // Guards the height lookups below and the divisions by cols - 1 and rows - 1.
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
      // Heights run row by row, so the next row is cols further on: with 4 columns, cell i = 1, j
      // = 2 has corners 9, 10, 13 and 14.
      int a = j * cols + i, b = a + 1, c = a + cols, d = c + 1;
      m->triangles.insert(m->triangles.end(), {a, c, d, a, d, b});
    }
  m->RecalculateNormals();
  Finish(*m, inColor);
  return m;
}

MeshPtr EdgeBands(const Mesh& inSurface, float inWidth, float inLift, float inBlockLength) {
  auto m = std::make_shared<Mesh>();
  m->name = "EdgeBands";
  const std::vector<Vector3>& v = inSurface.vertices;
  const size_t n = v.size();
  if (inSurface.uv.size() != n || inSurface.normals.size() != n || n < 4) return m;
  // The first row is every vertex with the first row's v.
  size_t cols = 0;
  while (cols < n && inSurface.uv[cols].y == inSurface.uv[0].y) ++cols;
  // A surface needs two columns to have an inner neighbour for each edge, and only whole rows, or
  // the row indexing below would run off.
  if (cols < 2 || n % cols != 0) return m;
  const size_t rows = n / cols;
  const float block = std::max(inBlockLength, 0.1f);
  // Wind the strips as the surface's own triangles are, so they face the same way (and hide from below).
  float surfaceWinding = 1.0f;
  if (inSurface.triangles.size() >= 3) {
    const Vector3& a = v[inSurface.triangles[0]];
    const Vector3 n = Vector3::Cross(v[inSurface.triangles[1]] - a, v[inSurface.triangles[2]] - a);
    surfaceWinding = Vector3::Dot(n, inSurface.normals[inSurface.triangles[0]]) >= 0.0f ? 1.0f : -1.0f;
  }
  for (int side = 0; side < 2; ++side) {
    const size_t edge = side == 0 ? 0 : cols - 1, inner = side == 0 ? 1 : cols - 2;
    const int base = m->vertexCount();
    float along = 0.0f;
    for (size_t r = 0; r < rows; ++r) {
      const Vector3& p = v[r * cols + edge];
      const Vector3& q = v[r * cols + inner];
      // Length is summed separately for each side, so blocks keep their size on both the inside
      // and outside of a bend.
      if (r > 0) along += Vector3::Distance(p, v[(r - 1) * cols + edge]);
      Vector3 across = q - p;
      const float length = across.magnitude();
      // The strip stops at the neighbouring column: a width of 1 over a gap of 0.6 gives 0.6.
      // Coinciding points give a strip of no width instead of a division by zero.
      Vector3 in = length > 1e-4f ? p + across * (std::min(inWidth, length) / length) : p;
      Vector3 up = inSurface.normals[r * cols + edge];
      m->vertices.push_back(p + up * inLift);
      m->vertices.push_back(in + up * inLift);
      m->normals.push_back(up);
      m->normals.push_back(up);
      // With a block length of 2, a point 5 along the edge gets v = 2.5. u is 1 on the inner side,
      // where KerbTexture has its dark line.
      m->uv.push_back({0.0f, along / block});
      m->uv.push_back({1.0f, along / block});
    }
    for (size_t r = 0; r + 1 < rows; ++r) {
      int a = base + static_cast<int>(r) * 2, b = a + 1, c = a + 2, d = a + 3;
      const Vector3 n = Vector3::Cross(m->vertices[c] - m->vertices[a], m->vertices[d] - m->vertices[a]);
      // The two sides step inwards in opposite directions, so one index order would face them
      // opposite ways. Each quad is tested and flipped where needed.
      const float winding = Vector3::Dot(n, m->normals[a]) >= 0.0f ? 1.0f : -1.0f;
      if (winding == surfaceWinding)
        m->triangles.insert(m->triangles.end(), {a, c, d, a, d, b});
      else
        m->triangles.insert(m->triangles.end(), {a, d, c, a, b, d});
    }
  }
  Finish(*m, Color::white());
  return m;
}

void PaintTerrain(Mesh& inOutMesh, const Color& inSnow, const Color& inRock, float inWaterHeight) {
  if (inOutMesh.normals.size() != inOutMesh.vertices.size()) inOutMesh.RecalculateNormals();
  inOutMesh.colors.resize(inOutMesh.vertices.size());
  for (size_t i = 0; i < inOutMesh.vertices.size(); ++i) {
    float steep = 1.0f - inOutMesh.normals[i].y;  // 0 flat .. 1 a wall
    // Rock starts where the normal's y falls to 0.75 (about 41 degrees) and is full at 0.45 (about
    // 63 degrees).
    float rock = std::clamp((steep - 0.25f) / 0.3f, 0.0f, 1.0f);
    // 1 at or below the water, fading to 0 at 6 units above it; 3 units above gives 0.5.
    float shore = std::clamp(1.0f - (inOutMesh.vertices[i].y - inWaterHeight) / 6.0f, 0.0f, 1.0f);
    // The stronger cause wins rather than both adding up, and shore alone reaches at most 0.8
    // rock.
    Color c = Color::Lerp(inSnow, inRock, std::max(rock, shore * 0.8f));
    if (shore > 0.0f) c = Color::Lerp(c, Color(c.r * 0.6f, c.g * 0.62f, c.b * 0.66f, 1.0f), shore);
    c.a = 1.0f;
    inOutMesh.colors[i] = c;
  }
  inOutMesh.MarkChanged();
}

}  // namespace frostwake::trackmeshes
