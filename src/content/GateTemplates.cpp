/*
 * Builds the gate carrier as two templates: a vehicle run by AI components, and a visual holding
 * the drawn gate and its trigger volumes. The vehicle names the visual by path through
 * VehicleVisLoader, so both need registering. The volumes take their sizes from GateGeometry,
 * share one height and depth, and differ in where they lie across the track and in the ItemTrigger
 * type that tells a hit from a left or right miss.
 */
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
#include "game/ai/VehicleAI.h"
#include "game/race/Gate.h"
#include "game/race/GateFollow.h"
#include "game/race/GateRocket.h"
#include "game/vehicle/ItemTrigger.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleVisLoader.h"

namespace frostwake {
using namespace fw;

// The volumes below are offset by kRiderRadius, so a racer collider of another size would shift
// the line between hit and miss. A mismatch stops the build.
static_assert(GateGeometry::kRiderRadius == VehicleTuning::kColliderRadius, "the gate is sized for the racer");

Vector3 GateGeometry::HitSize() {
  // 2 * (2.0 - 0.5) = 3 wide, so the box ends at |x| = 1.5 and a sphere of radius 0.5 first
  // touches it from |x| = 2.
  return {2.0f * (kOpeningHalfWidth - kRiderRadius), kVolumeTop - kVolumeBottom, kVolumeDepth};
}
Vector3 GateGeometry::HitCenter() { return {0.0f, 0.5f * (kVolumeTop + kVolumeBottom), 0.0f}; }
Vector3 GateGeometry::MissSize() {
  return {kMissReach - (kOpeningHalfWidth + kRiderRadius), kVolumeTop - kVolumeBottom, kVolumeDepth};
}
Vector3 GateGeometry::MissCenter(float inSide) {
  // The side box runs from 2.5 to 24, which makes it 21.5 wide with its centre at 13.25 times
  // inSide. The gap of 1 between it and the opening's box equals the rider's diameter, so a centre
  // strictly between the posts' inner faces cannot reach it.
  float inner = kOpeningHalfWidth + kRiderRadius;
  return {inSide * 0.5f * (inner + kMissReach), 0.5f * (kVolumeTop + kVolumeBottom), 0.0f};
}

namespace {

const Color kPostColor{0.95f, 0.45f, 0.1f, 1.0f};
const Color kBarColor{0.95f, 0.95f, 0.95f, 1.0f};
const Color kFloatColor{0.2f, 0.25f, 0.3f, 1.0f};

// Parts are only drawn: they get no collider, so the posts and bar cannot stop a racer, and the
// pass is judged by the volumes alone.
void AddPart(GameObject& inParent, const char* inName, const Vector3& inCenter, const Vector3& inSize,
             const Color& inColor) {
  GameObject* part = GameObject::Create(inName, &inParent);
  part->transform().SetLocalPosition(inCenter);
  part->AddComponent<MeshFilter>()->mesh = trackmeshes::Box(inSize, inColor);
  part->AddComponent<MeshRenderer>(std::make_shared<Material>(inColor));
}

void AddVolume(GameObject& inParent, const char* inName, const Vector3& inCenter, const Vector3& inSize,
               ItemTrigger::Type inType) {
  GameObject* volume = GameObject::Create(inName, &inParent);
  volume->transform().SetLocalPosition(inCenter);
  volume->AddComponent<BoxCollider>(inSize)->SetIsTrigger(true);
  volume->AddComponent<ItemTrigger>(inType);
}

void BuildGateVisual(GameObject& root) {
  root.AddComponent<Gate>();
  root.AddComponent<GateFollow>();
  root.AddComponent<GateRocket>();

  using G = GateGeometry;
  // The post's centre lies half its width outside the opening, at 2.2, which keeps the full 4
  // units between the inner faces clear. The bar's span of 4.8 ends flush with the posts' outer
  // faces at 2.4.
  const float postX = G::kOpeningHalfWidth + 0.5f * G::kPostWidth;
  const float span = 2.0f * (G::kOpeningHalfWidth + G::kPostWidth);
  AddPart(root, "PostLeft", {-postX, 0.5f * G::kHeight, 0.0f}, {G::kPostWidth, G::kHeight, G::kPostWidth}, kPostColor);
  AddPart(root, "PostRight", {postX, 0.5f * G::kHeight, 0.0f}, {G::kPostWidth, G::kHeight, G::kPostWidth}, kPostColor);
  AddPart(root, "Bar", {0.0f, G::kHeight, 0.0f}, {span, 0.5f, 0.5f}, kBarColor);
  AddPart(root, "FloatLeft", {-postX, 0.2f, 0.0f}, {0.9f, 0.4f, 3.0f}, kFloatColor);
  AddPart(root, "FloatRight", {postX, 0.2f, 0.0f}, {0.9f, 0.4f, 3.0f}, kFloatColor);
  AddPart(root, "Rocket", {0.0f, G::kHeight + 0.5f, -0.6f}, {0.6f, 0.6f, 1.8f}, kFloatColor);

  // The opening first: on the boundary, where both are touched in one step, it is judged first.
  AddVolume(root, "Hit", G::HitCenter(), G::HitSize(), ItemTrigger::Type::kGateHit);
  AddVolume(root, "MissLeft", G::MissCenter(-1.0f), G::MissSize(), ItemTrigger::Type::kGateMissLeft);
  AddVolume(root, "MissRight", G::MissCenter(1.0f), G::MissSize(), ItemTrigger::Type::kGateMissRight);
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
