/*
 * Turns a mesh into a static Bullet triangle shape and answers triangle queries for it. BuildShape
 * copies the mesh into flat arrays, which the shape, the ray tree and the two per-triangle lookups
 * then share. Those lookups therefore describe the mesh as it was at the last build, while bounds
 * reads the shared mesh and the transform afresh on each call.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/MeshRayTree.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"

namespace fw {

MeshCollider::MeshCollider() = default;
MeshCollider::MeshCollider(MeshPtr mesh) : mMesh(std::move(mesh)) {}
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetSharedMesh(MeshPtr mesh) {
  mMesh = std::move(mesh);
  ShapeChanged();
}

Bounds MeshCollider::bounds() const {
  Bounds b;
  b.center = transform().position();
  if (!mMesh || mMesh->vertices.empty()) return b;
  Matrix4x4 m = transform().localToWorldMatrix();
  // Seeded with a real corner, not zero, so the box doesn't stretch to the world origin.
  Vector3 lo = m.MultiplyPoint3x4(mMesh->vertices[0]), hi = lo;
  for (const Vector3& v : mMesh->vertices) {
    Vector3 w = m.MultiplyPoint3x4(v);
    lo = Vector3::Min(lo, w);
    hi = Vector3::Max(hi, w);
  }
  b.SetMinMax(lo, hi);
  return b;
}

bool MeshCollider::TriangleCorners(int triangle, Vector3& a, Vector3& b, Vector3& c) const {
  // The triangle's last index must exist: with 6 indices, triangle 1 needs slot 5 and passes,
  // triangle 2 needs slot 8 and fails. Before a build the array is empty, so every triangle fails.
  if (triangle < 0 || static_cast<size_t>(triangle) * 3 + 2 >= mIndices.size()) return false;
  auto corner = [this](int i) {
    size_t k = static_cast<size_t>(mIndices[i]) * 3;
    return Vector3(mPositions[k], mPositions[k + 1], mPositions[k + 2]);
  };
  a = corner(triangle * 3);
  b = corner(triangle * 3 + 1);
  c = corner(triangle * 3 + 2);
  return true;
}

Vector2 MeshCollider::InterpolateUV(int triangle, const Vector3& bary) const {
  if (triangle < 0 || static_cast<size_t>(triangle) * 3 + 2 >= mIndices.size() || mUV.empty()) return {};
  const Vector2& a = mUV[mIndices[triangle * 3]];
  const Vector2& b = mUV[mIndices[triangle * 3 + 1]];
  const Vector2& c = mUV[mIndices[triangle * 3 + 2]];
  return a * bary.x + b * bary.y + c * bary.z;
}

const detail::MeshRayTree* MeshCollider::rayTree() const {
  return mRayTree && !mRayTree->empty() ? mRayTree.get() : nullptr;
}

btCollisionShape* MeshCollider::BuildShape(const Vector3& scale, Vector3& center) {
  center = Vector3::zero();
  mRayTree.reset();
  // The array object holds raw pointers into the vectors, so it goes before they are emptied.
  mArray.reset();
  mPositions.clear();
  mIndices.clear();
  mUV.clear();
  if (!mMesh) return nullptr;
  const Mesh& mesh = *mMesh;
  int vertexCount = mesh.vertexCount();
  // Only whole triangles whose corners exist reach Bullet.
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
      LogWarning("MeshCollider: triangle " + std::to_string(t / 3) + " of '" + mesh.name +
                 "' refers to a missing vertex; the mesh is not used");
      // One bad triangle rejects the whole mesh: the emptied list makes the check below return
      // null.
      mIndices.clear();
      break;
    }
    mIndices.insert(mIndices.end(), {a, b, c});
  }
  if (mIndices.empty()) return nullptr;
  mPositions.reserve(mesh.vertices.size() * 3);
  // The object's scale is baked into the copy, so the shape and the triangle corners agree.
  for (const Vector3& v : mesh.vertices)
    mPositions.insert(mPositions.end(), {v.x * scale.x, v.y * scale.y, v.z * scale.z});
  // Kept only with one UV per vertex, so a vertex index that passed the check above also fits mUV.
  if (mesh.uv.size() == mesh.vertices.size()) mUV = mesh.uv;

  // Strides are in bytes. Bullet reads these vectors in place, so they must not be resized while
  // the shape lives.
  mArray = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(mIndices.size() / 3), mIndices.data(),
                                                        3 * static_cast<int>(sizeof(int)), vertexCount,
                                                        mPositions.data(), 3 * static_cast<int>(sizeof(float)));
  // The first flag asks for the quantized tree that MeshRayTree::Build asserts, the second builds
  // it at once.
  auto* shape = new btBvhTriangleMeshShape(mArray.get(), true, true);
  mRayTree = std::make_unique<detail::MeshRayTree>();
  mRayTree->Build(*shape, mPositions, mIndices);
  return shape;
}

}  // namespace fw
