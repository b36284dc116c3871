/*
 * Hands the paint sent through the Wreck hub to every direct child with a mesh renderer.
 * WreckPhysics unparents the parts at the crash, so paint arriving later no longer reaches them.
 */
#include "game/vehicle/WreckMaterial.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/vehicle/Wreck.h"

namespace frostwake {
using namespace fw;

void WreckMaterial::Awake() {
  if (auto* hub = GetComponent<Wreck>()) hub->HandleMaterial.Add(this, &WreckMaterial::OnMaterial);
}

void WreckMaterial::OnMaterial(Material* inMaterial) {
  if (!inMaterial) return;
  for (Transform* child : transform().children())
    if (auto* renderer = child->gameObject()->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(inMaterial);
}

}  // namespace frostwake
