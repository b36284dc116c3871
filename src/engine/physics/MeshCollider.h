#pragma once
// A static triangle mesh (its own copy of the mesh's positions, UVs and triangles, taken when the shape
// is built). Ray hits report the triangle and the texture coordinate at the hit.
#include <memory>
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace fw::detail {
class MeshRayTree;
}  // namespace fw::detail

namespace fw {

class MeshCollider : public Collider {
 public:
  MeshCollider();
  explicit MeshCollider(MeshPtr mesh);
  ~MeshCollider() override;

  const MeshPtr& sharedMesh() const { return mMesh; }
  // Takes the mesh's current arrays; call again after changing the mesh.
  void SetSharedMesh(MeshPtr mesh);
  Bounds bounds() const override;
  const char* typeName() const override { return "MeshCollider"; }

  // Texture coordinate at barycentric (b0, b1, b2) inside triangle `triangle`; zero without UVs.
  Vector2 InterpolateUV(int triangle, const Vector3& barycentric) const;
  // The triangle's corners in the mesh's frame, scaled as the object is; false for an index out of range.
  bool TriangleCorners(int triangle, Vector3& a, Vector3& b, Vector3& c) const;

 private:
  btCollisionShape* BuildShape(const Vector3& scale, Vector3& center) override;
  bool isMesh() const override { return true; }
  const detail::MeshRayTree* rayTree() const override;

  MeshPtr mMesh;
  // The arrays Bullet reads; kept alive with the shape.
  std::vector<float> mPositions;
  std::vector<int> mIndices;
  std::vector<Vector2> mUV;
  std::unique_ptr<btTriangleIndexVertexArray> mArray;
  // Rays go through this instead of the shape's own tree (it reads the shape's tree, so goes with it).
  std::unique_ptr<detail::MeshRayTree> mRayTree;
};

}  // namespace fw
