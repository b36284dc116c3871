#include "content/hub/HubTemplates.h"

#include "content/SkiMeshes.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/frontend/HubSkiVis.h"

namespace frostwake {
using namespace fw;

void RegisterHubTemplates() {
  Resources::AddTemplate(HubSkiVis::kSwatchTemplate, [](GameObject& root) {
    // A round chip facing the camera, tipped back a little so the light catches its face and rim.
    GameObject* chip = GameObject::Create("Chip", &root);
    chip->transform().SetLocalRotation(Quaternion::Euler(-18.0f, 0.0f, 0.0f));
    chip->AddComponent<MeshFilter>()->mesh =
        skimeshes::MeshBuilder()
            .Tube(Vector3(0, 0, 0.14f), Vector3(0, 0, -0.14f), 0.88f, 0.88f, 20, Color::white())
            .Build("PaintChip");
    chip->AddComponent<MeshRenderer>();
  });
}

}  // namespace frostwake
