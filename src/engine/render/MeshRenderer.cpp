/*
 * Manages whether a renderer uses a shared material or its own copy, and computes world bounds
 * from the MeshFilter on the same object.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

namespace fw {

void MeshRenderer::SetSharedMaterial(Material* m) {
  MaterialPtr shared = m ? m->weak_from_this().lock() : nullptr;
  // Not owned by a shared pointer: hold it without owning it.
  if (m && !shared) shared = MaterialPtr(MaterialPtr(), m);
  SetSharedMaterial(std::move(shared));
}

// The copy replaces the shared material in mMaterial, so sharedMaterial returns it afterwards too.
// SetSharedMaterial clears the flag, and the next call here copies again.
Material* MeshRenderer::material() {
  if (!mOwnCopy) {
    auto copy = mMaterial ? std::make_shared<Material>(*mMaterial) : std::make_shared<Material>();
    mMaterial = std::move(copy);
    mOwnCopy = true;
  }
  return mMaterial.get();
}

Bounds MeshRenderer::bounds() const {
  Bounds world;
  auto* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->mesh || filter->mesh->vertices.empty()) return world;
  Bounds local = filter->mesh->bounds();
  Matrix4x4 m = transform().localToWorldMatrix();
  Vector3 lo = local.min(), hi = local.max();
  bool first = true;
  Vector3 wlo, whi;
  // Rotation can make any corner the extreme one, so all eight are transformed. The bits of i
  // choose the sides: 5 takes high x, low y, high z.
  for (int i = 0; i < 8; ++i) {
    Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    Vector3 p = m.MultiplyPoint3x4(corner);
    wlo = first ? p : Vector3::Min(wlo, p);
    whi = first ? p : Vector3::Max(whi, p);
    first = false;
  }
  world.SetMinMax(wlo, whi);
  return world;
}

}  // namespace fw
