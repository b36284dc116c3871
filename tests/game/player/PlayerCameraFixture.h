/*
 * Gives the camera tests a ready scene and helpers to step it. SetUp builds water, racer and rig
 * in that order; Bind then hands the racer to the rig, and Report sends a placement through the
 * vehicle and runs the frame in which the rig takes it up. The Near overloads compare with a
 * tolerance and print the difference on failure.
 */
#pragma once
// A camera rig (hub, follow, shake, camera child) on a racer hub, over water at height 5.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCameraFollow.h"
#include "game/player/PlayerCameraShake.h"
#include "game/vehicle/Vehicle.h"
#include "support/EngineState.h"

namespace frostwake::testing {

class PlayerCameraFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 30.0f;
  static constexpr float kWater = 5.0f;
  const fw::Vector3 kCameraOffset{0.0f, 3.0f, -7.0f};

  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    // Must exist before the rig, because the follow component takes its floor from the water
    // height when it is added: 5 - 2.5 = 2.5.
    fw::GameObject::Create("Ocean")->transform().SetPosition(fw::Vector3(0.0f, kWater, 0.0f));
    racer = fw::GameObject::Create("Racer");
    racer->transform().SetPositionAndRotation(kStart, fw::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    vehicle = racer->AddComponent<Vehicle>();

    // Lasts to the end of SetUp, so the camera child and all three components are added within it.
    fw::World::BuildScope scope(world);
    rig = fw::GameObject::Create("Rig");
    view = fw::GameObject::Create("Camera", rig);
    view->transform().SetLocalPosition(kCameraOffset);
    hub = rig->AddComponent<PlayerCamera>();
    follow = rig->AddComponent<PlayerCameraFollow>();
    shake = rig->AddComponent<PlayerCameraShake>();
  }
  void TearDown() override { fw::World::SetCurrent(nullptr); }

  void Bind() {
    hub->FireSetVehicle(vehicle);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(kDt);
  }
  // One frame in which the racer (or its wreck) reports a placement.
  void Report(const fw::Vector3& inPos, const fw::Quaternion& inRot = fw::Quaternion::identity()) {
    vehicle->FireTransformUpdated(inPos, inRot);
    Frames(1);
  }
  fw::Vector3 RigPos() const { return rig->transform().position(); }
  fw::Quaternion RigRot() const { return rig->transform().rotation(); }
  fw::Vector3 CameraLocal() const { return view->transform().localPosition(); }

  // 15 above the water, so the floor only matters in tests that send the wreck down.
  const fw::Vector3 kStart{10.0f, 20.0f, 30.0f};
  fw::World world;
  fw::GameLoop loop{world};
  fw::GameObject* racer = nullptr;
  Vehicle* vehicle = nullptr;
  fw::GameObject* rig = nullptr;
  fw::GameObject* view = nullptr;
  PlayerCamera* hub = nullptr;
  PlayerCameraFollow* follow = nullptr;
  PlayerCameraShake* shake = nullptr;
};

inline ::testing::AssertionResult Near(const fw::Vector3& a, const fw::Vector3& b, float tol = 1e-4f) {
  if ((a - b).magnitude() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

// Uses the absolute dot product because q and -q are the same rotation. The dot is the cosine of
// half the angle between them, so the default tolerance lets through about half a degree.
inline ::testing::AssertionResult Near(const fw::Quaternion& a, const fw::Quaternion& b, float tol = 1e-5f) {
  const float dot = std::fabs(fw::Quaternion::Dot(a, b));
  if (dot >= 1.0f - tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ, |dot| = " << dot;
}

}  // namespace frostwake::testing
