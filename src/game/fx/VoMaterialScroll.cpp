#include "game/fx/VoMaterialScroll.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Time.h"

namespace frostwake {

void VoMaterialScroll::Awake() {
  // The renderer's own copy: scrolling must not move every mesh that shares the material.
  if (auto* renderer = GetComponent<fw::MeshRenderer>()) mMaterial = renderer->material();
}

void VoMaterialScroll::Update() {
  const float dt = fw::Time::deltaTime();
  mVel = {mVel.x + mAccel.x * dt, mVel.y + mAccel.y * dt};
  mOffset = {mOffset.x + mVel.x * dt, mOffset.y + mVel.y * dt};
  if (mMaterial) mMaterial->SetTextureOffset(mPropertyName, mOffset);
}

}  // namespace frostwake
