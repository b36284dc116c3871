/*
 * Builds meshes out of convex solids. Segment, Box, Tube and FlatQuad work out corner points and
 * hand each side to Face, which appends it to the one mesh the builder holds. Each shape gives
 * Face a point on its inner side, so corner order need not be right for every direction or
 * mirrored part. Calls chain and add up until Build copies the result out.
 */
#include "content/SkiMeshes.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace frostwake::skimeshes {
using namespace fw;

void MeshBuilder::Face(const std::vector<Vector3>& inCorners, const Vector3& inInside, const Color& inColor) {
  if (inCorners.size() < 3) return;
  Vector3 center;
  for (const Vector3& c : inCorners) center += c;
  center = center / static_cast<float>(inCorners.size());
  // The first three corners alone set the normal, so they must not lie on one line, and the rest
  // must share their plane.
  Vector3 normal = Vector3::Cross(inCorners[1] - inCorners[0], inCorners[2] - inCorners[0]);
  // A triangle (a, b, c) faces along Cross(b - a, c - a); turn the fan round when that points inwards.
  const bool flip = Vector3::Dot(normal, center - inInside) < 0.0f;
  if (flip) normal = -normal;
  normal = normal.normalized();
  // Each face gets its own vertices, even where corners coincide with a neighbour's, since a
  // shared vertex could not hold two flat normals.
  const int base = mMesh.vertexCount();
  for (const Vector3& c : inCorners) {
    mMesh.vertices.push_back(c);
    mMesh.normals.push_back(normal);
    mMesh.colors.push_back(inColor);
    mMesh.uv.push_back({0.5f, 0.5f});
  }
  const int n = static_cast<int>(inCorners.size());
  // A fan from the first corner: a quad gives (0, 1, 2) and (0, 2, 3), or (0, 2, 1) and (0, 3, 2)
  // when flipped.
  for (int i = 1; i + 1 < n; ++i) {
    if (flip)
      mMesh.triangles.insert(mMesh.triangles.end(), {base, base + i + 1, base + i});
    else
      mMesh.triangles.insert(mMesh.triangles.end(), {base, base + i, base + i + 1});
  }
}

MeshBuilder& MeshBuilder::Segment(const Vector3& inA, const Vector3& inB, float inWidthA, float inDepthA,
                                  float inWidthB, float inDepthB, const Color& inColor, const Vector3& inDepthHint) {
  Vector3 axis = (inB - inA).normalized();
  // Width runs across both hint and axis. When these are parallel the cross product vanishes, so
  // world up stands in for the hint, and for a vertical axis the side is simply world right.
  Vector3 side = Vector3::Cross(inDepthHint, axis);
  if (side.sqrMagnitude() < 1e-6f) side = Vector3::Cross(Vector3::up(), axis);
  if (side.sqrMagnitude() < 1e-6f) side = Vector3::right();
  side = side.normalized();
  Vector3 depth = Vector3::Cross(axis, side).normalized();
  auto ring = [&](const Vector3& c, float w, float d) {
    std::vector<Vector3> r;
    r.push_back(c - side * (w * 0.5f) - depth * (d * 0.5f));
    r.push_back(c + side * (w * 0.5f) - depth * (d * 0.5f));
    r.push_back(c + side * (w * 0.5f) + depth * (d * 0.5f));
    r.push_back(c - side * (w * 0.5f) + depth * (d * 0.5f));
    return r;
  };
  const std::vector<Vector3> a = ring(inA, inWidthA, inDepthA), b = ring(inB, inWidthB, inDepthB);
  const Vector3 inside = (inA + inB) * 0.5f;
  Face(a, inside, inColor);
  Face(b, inside, inColor);
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    Face({a[i], a[j], b[j], b[i]}, inside, inColor);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Box(const Vector3& inCenter, const Vector3& inSize, const Color& inColor) {
  // The block runs along z with up as the hint, so width falls on x and depth on y.
  const Vector3 half(0.0f, 0.0f, inSize.z * 0.5f);
  return Segment(inCenter - half, inCenter + half, inSize.x, inSize.y, inSize.x, inSize.y, inColor, Vector3::up());
}

MeshBuilder& MeshBuilder::Tube(const Vector3& inA, const Vector3& inB, float inRadiusA, float inRadiusB, int inSides,
                               const Color& inColor) {
  Vector3 axis = (inB - inA).normalized();
  // Up cannot serve as the reference for a nearly vertical tube, so forward takes over within
  // about 26 degrees of it.
  Vector3 u = Vector3::Cross(std::fabs(axis.y) > 0.9f ? Vector3::forward() : Vector3::up(), axis).normalized();
  Vector3 v = Vector3::Cross(axis, u).normalized();
  std::vector<Vector3> a, b;
  for (int i = 0; i < inSides; ++i) {
    // The half step turns flat sides towards u and v: four sides put corners at 45, 135, 225 and
    // 315 degrees.
    const float angle = 2.0f * Mathf::PI * (static_cast<float>(i) + 0.5f) / static_cast<float>(inSides);
    const Vector3 dir = u * std::cos(angle) + v * std::sin(angle);
    a.push_back(inA + dir * inRadiusA);
    b.push_back(inB + dir * inRadiusB);
  }
  const Vector3 inside = (inA + inB) * 0.5f;
  if (inRadiusA > 0.0f) Face(a, inside, inColor);
  if (inRadiusB > 0.0f) Face(b, inside, inColor);
  for (int i = 0; i < inSides; ++i) {
    const int j = (i + 1) % inSides;
    // At a pointed A end a quad's first two corners would coincide and leave Face with a zero
    // normal, so a triangle is used.
    if (inRadiusA <= 0.0f)
      Face({inA, b[j], b[i]}, inside, inColor);
    else if (inRadiusB <= 0.0f)
      Face({a[i], a[j], inB}, inside, inColor);
    else
      Face({a[i], a[j], b[j], b[i]}, inside, inColor);
  }
  return *this;
}

MeshBuilder& MeshBuilder::FlatQuad(const Vector3& inCenter, float inWidth, float inLength, const Color& inColor) {
  const float w = inWidth * 0.5f, l = inLength * 0.5f;
  // The inner point lies one unit below the quad, which makes Face turn it upwards.
  Face({inCenter + Vector3(-w, 0, -l), inCenter + Vector3(-w, 0, l), inCenter + Vector3(w, 0, l),
        inCenter + Vector3(w, 0, -l)},
       inCenter - Vector3::up(), inColor);
  return *this;
}

// Works on a copy, so the builder keeps its unshifted mesh and can build again. The offset is
// subtracted: a vertex at the pivot ends up at the origin.
MeshPtr MeshBuilder::Build(const char* inName, const Vector3& inOffset) const {
  auto mesh = std::make_shared<Mesh>(mMesh);
  mesh->name = inName;
  for (Vector3& p : mesh->vertices) p -= inOffset;
  mesh->MarkChanged();
  return mesh;
}

}  // namespace frostwake::skimeshes
