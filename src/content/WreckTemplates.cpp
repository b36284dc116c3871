/*
 * Builds the wreck as a root with its components and one child body per name in
 * WreckPhysics::kPartNames. Each child takes its pose and mesh from the part of the same name in
 * the "Ski/Vis" prototype, so the names must match the skin's; collider, mass and drag are set
 * here.
 */
#include "content/WreckTemplates.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/fx/SkiWreck.h"
#include "game/vehicle/Wreck.h"
#include "game/vehicle/WreckMaterial.h"
#include "game/vehicle/WreckPhysics.h"

namespace frostwake {
using namespace fw;

namespace {

// The colliders are a little smaller than the meshes: parts that touch in the skier's pose must not
// start out pushing each other apart.
constexpr float kColliderShrink = 0.75f;
// Applied after the shrink, so extents below 0.08 end here: 0.05 x 0.75 = 0.0375 becomes 0.06, and
// a flat mesh still gets a box with thickness.
constexpr float kMinColliderSize = 0.06f;

struct PartMass {
  std::string_view name;
  float mass;
};
constexpr PartMass kMasses[] = {{"Body", 12.0f}, {"Head", 4.0f}, {"Rocket", 6.0f}};
constexpr float kLimbMass = 2.5f;

// Matches the exact name; anything the table lacks counts as a limb, so renaming "Head" would drop
// it from 4 to 2.5.
float MassOf(std::string_view inName) {
  for (const PartMass& m : kMasses)
    if (m.name == inName) return m.mass;
  return kLimbMass;
}

// Depth first, the root included; the first match wins, and null means none.
Transform* FindDeep(Transform& inRoot, std::string_view inName) {
  if (inRoot.gameObject()->name() == inName) return &inRoot;
  for (Transform* child : inRoot.children())
    if (Transform* found = FindDeep(*child, inName)) return found;
  return nullptr;
}

void BuildPart(GameObject& inWreck, const char* inName, Transform* inSkinPart) {
  GameObject* part = GameObject::Create(inName, &inWreck);
  Bounds bounds(Vector3::zero(), Vector3(0.2f, 0.2f, 0.2f));
  MeshPtr mesh;
  if (inSkinPart) {
    // The skin's prototype sits at the origin, so its world pose is the pose within the skier.
    part->transform().SetLocalPosition(inSkinPart->position());
    part->transform().SetLocalRotation(inSkinPart->rotation());
    if (auto* filter = inSkinPart->gameObject()->GetComponent<MeshFilter>()) mesh = filter->mesh;
    // A mesh without vertices keeps the default box, as does a part the skin lacks.
    if (mesh && mesh->vertexCount() > 0) bounds = mesh->bounds();
  }
  if (mesh) {
    part->AddComponent<MeshFilter>()->mesh = mesh;
    part->AddComponent<MeshRenderer>(std::make_shared<Material>(Color::white()));
  }
  // Only the size shrinks, not the centre, so the box contracts about the mesh's middle.
  Vector3 size = bounds.size() * kColliderShrink;
  size = Vector3(std::max(size.x, kMinColliderSize), std::max(size.y, kMinColliderSize),
                 std::max(size.z, kMinColliderSize));
  part->AddComponent<BoxCollider>(size, bounds.center);
  auto* body = part->AddComponent<Rigidbody>();
  body->SetMass(MassOf(inName));
  body->SetDrag(0.05f);
  body->SetAngularDrag(0.3f);
  // A part spinning off must be able to spin fast.
  body->SetMaxAngularVelocity(30.0f);
}

void BuildWreck(GameObject& root) {
  root.AddComponent<Wreck>();
  root.AddComponent<WreckPhysics>();
  root.AddComponent<WreckMaterial>();
  Template* skin = Resources::Load("Ski/Vis");
  GameObject* proto = skin ? skin->prototype() : nullptr;
  // Without a matching skin part the body is still made, only unposed and without a mesh.
  for (const char* name : WreckPhysics::kPartNames)
    BuildPart(root, name, proto ? FindDeep(proto->transform(), name) : nullptr);
}

}  // namespace

void RegisterWreckTemplates() { Resources::AddTemplate(SkiWreck::kWreckPath, BuildWreck); }

}  // namespace frostwake
