#include "content/GateTemplates.h"

#include <memory>
#include <string>

#include "content/VehicleTemplates.h"
#include "content/tracks/TrackMeshes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/ai/GateAI.h"
#include "game/ai/RacerAIDifficulty.h"
#include "game/ai/VehicleAI.h"
#include "game/race/GateFollow.h"
#include "game/race/GateRocket.h"
#include "game/vehicle/Gate.h"
#include "game/vehicle/ItemTrigger.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleVisLoader.h"

namespace frostwake {
using namespace fw;

// The volumes below are offset by kRiderRadius, so a racer collider of another size would shift
// the line between hit and miss. A mismatch stops the build.
static_assert(GateGeometry::kRiderRadius == VehicleTuning::kColliderRadius, "the gate is sized for the racer");

Vector3 GateGeometry::HitSize(float inHalfWidth) {
  return {2.0f * (inHalfWidth - kRiderRadius), kVolumeTop - kVolumeBottom, kVolumeDepth};
}
Vector3 GateGeometry::HitCenter() { return {0.0f, 0.5f * (kVolumeTop + kVolumeBottom), 0.0f}; }
Vector3 GateGeometry::MissSize(float inHalfWidth) {
  return {kMissReach - (inHalfWidth + kRiderRadius), kVolumeTop - kVolumeBottom, kVolumeDepth};
}
Vector3 GateGeometry::MissCenter(float inHalfWidth, float inSide) {
  float inner = inHalfWidth + kRiderRadius;
  return {inSide * 0.5f * (inner + kMissReach), 0.5f * (kVolumeTop + kVolumeBottom), 0.0f};
}

namespace {

// Unlit and saturated: they keep their colour in shade and against white snow and pale sky.
const Color kPostColor{1.0f, 0.38f, 0.05f, 1.0f};
const Color kBarColor{1.0f, 0.86f, 0.1f, 1.0f};
const Color kFlagColor{1.0f, 0.1f, 0.55f, 1.0f};
const Color kFloatColor{0.2f, 0.25f, 0.3f, 1.0f};

void AddPart(GameObject& inParent, const char* inName, const Vector3& inCenter, const Vector3& inSize,
             const Color& inColor, bool inIsLit = true) {
  GameObject* part = GameObject::Create(inName, &inParent);
  part->transform().SetLocalPosition(inCenter);
  part->AddComponent<MeshFilter>()->mesh = trackmeshes::Box(inSize, inColor);
  part->AddComponent<MeshRenderer>(std::make_shared<Material>(inColor, inIsLit));
}

void AddVolume(GameObject& inParent, const char* inName, const Vector3& inCenter, const Vector3& inSize,
               ItemTrigger::Type inType) {
  GameObject* volume = GameObject::Create(inName, &inParent);
  volume->transform().SetLocalPosition(inCenter);
  volume->AddComponent<BoxCollider>(inSize)->SetIsTrigger(true);
  volume->AddComponent<ItemTrigger>(inType);
}

void BuildGateVisual(GameObject& root) {
  // The level's opening: wider on Easy, narrower on Hard.
  const float half = RacerAIDifficulty::CurrentTuning().gate.openingHalfWidth;
  root.AddComponent<Gate>()->mOpeningHalfWidth = half;
  root.AddComponent<GateFollow>();
  root.AddComponent<GateRocket>();

  using G = GateGeometry;
  const float postX = half + 0.5f * G::kPostWidth;
  const float span = 2.0f * (half + G::kPostWidth);
  const float postMiddle = 0.5f * G::kPostTop;
  const Vector3 postSize{G::kPostWidth, G::kPostTop, G::kPostWidth};
  AddPart(root, "PostLeft", {-postX, postMiddle, 0.0f}, postSize, kPostColor, false);
  AddPart(root, "PostRight", {postX, postMiddle, 0.0f}, postSize, kPostColor, false);
  AddPart(root, "Bar", {0.0f, G::kHeight, 0.0f}, {span, 0.6f, 0.6f}, kBarColor, false);
  // The flags fly outwards from the post tops, facing the racer who comes up from behind.
  const float flagX = postX + 0.5f * (G::kPostWidth + G::kFlagWidth);
  const float flagY = G::kPostTop - 0.5f * G::kFlagHeight;
  const Vector3 flagSize{G::kFlagWidth, G::kFlagHeight, 0.2f};
  AddPart(root, "FlagLeft", {-flagX, flagY, 0.0f}, flagSize, kFlagColor, false);
  AddPart(root, "FlagRight", {flagX, flagY, 0.0f}, flagSize, kFlagColor, false);
  AddPart(root, "FloatLeft", {-postX, 0.2f, 0.0f}, {0.9f, 0.4f, 3.0f}, kFloatColor);
  AddPart(root, "FloatRight", {postX, 0.2f, 0.0f}, {0.9f, 0.4f, 3.0f}, kFloatColor);
  AddPart(root, "Rocket", {0.0f, G::kHeight + 0.5f, -0.6f}, {0.6f, 0.6f, 1.8f}, kFloatColor);

  // The opening first: on the boundary, where both are touched in one step, it is judged first.
  AddVolume(root, "Hit", G::HitCenter(), G::HitSize(half), ItemTrigger::Type::kGateHit);
  AddVolume(root, "MissLeft", G::MissCenter(half, -1.0f), G::MissSize(half), ItemTrigger::Type::kGateMissLeft);
  AddVolume(root, "MissRight", G::MissCenter(half, 1.0f), G::MissSize(half), ItemTrigger::Type::kGateMissRight);
}

void BuildGateVehicle(GameObject& root) {
  // The player rides through the carrier's gate, so the carrier's body touches nothing.
  AddRacerBody(root, false);
  // The AI hub brings the services the carrier's state looks up when GateAI adds it.
  root.AddComponent<VehicleAI>();
  root.AddComponent<GateAI>();
  root.AddComponent<VehicleVisLoader>(kGateVisualPath);
}

}  // namespace

void RegisterGateTemplates() {
  Resources::AddTemplate(kGateVehiclePath, BuildGateVehicle);
  Resources::AddTemplate(kGateVisualPath, BuildGateVisual);
}

}  // namespace frostwake
