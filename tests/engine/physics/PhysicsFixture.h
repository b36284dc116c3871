#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/geometry/Mesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "support/EngineState.h"

// A running world with physics, stepped one fixed step per frame.
class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() {
    testsupport::ResetEngineState();
    fw::Physics::ResetSettings();
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&physics);
  }
  ~PhysicsFixture() override {
    loop.Shutdown();
    fw::Physics::ResetSettings();
  }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) loop.Frame(0.02f);
  }

  fw::Rigidbody* Body(const char* name, const fw::Vector3& at, float mass = 1.0f, bool gravity = false) {
    fw::GameObject* g = fw::GameObject::Create(name);
    g->transform().SetPosition(at);
    auto* rb = g->AddComponent<fw::Rigidbody>();
    rb->SetMass(mass);
    rb->SetUseGravity(gravity);
    rb->SetAngularDrag(0.0f);
    return rb;
  }

  // A flat 2 x 2 quad at y = 0 from (0,0,0) to (2,0,2): triangle 0 is (0,0)-(0,2)-(2,2), triangle 1
  // is (0,0)-(2,2)-(2,0), both facing up. UV is (x/2, z/2).
  static fw::MeshPtr Quad() {
    auto m = std::make_shared<fw::Mesh>();
    m->vertices = {{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}};
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->triangles = {0, 1, 2, 0, 2, 3};
    return m;
  }

  fw::World world;
  fw::GameLoop loop{world};
  fw::PhysicsWorld physics;
};
