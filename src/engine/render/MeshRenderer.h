#pragma once
// Draws its object's MeshFilter mesh with a material.
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace fw {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(MaterialPtr m) { SetSharedMaterial(std::move(m)); }

  // The material as given; changing it changes every renderer that shares it.
  Material* sharedMaterial() const { return mMaterial.get(); }
  void SetSharedMaterial(MaterialPtr m) {
    mMaterial = std::move(m);
    mOwnCopy = false;
  }
  // For materials registered as resources (Resources::Load<Material>): shares their ownership.
  void SetSharedMaterial(Material* m);
  // This renderer's own copy of the material, made on first use, so changes stay here.
  Material* material();
  void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }

  // The mesh's bounds in world space (empty without a mesh).
  Bounds bounds() const;

 private:
  MaterialPtr mMaterial;
  bool mOwnCopy = false;
};

}  // namespace fw
