// Ray casts against a track-sized mesh and a physics step with ten racers on it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/math/Random.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace {

// A gently rolling grid of 2 x 159 x 158 = 50,244 triangles over 400 x 400 units.
fw::MeshPtr Terrain() {
  constexpr int kCells = 158;
  constexpr float kSize = 400.0f;
  auto mesh = std::make_shared<fw::Mesh>();
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells + 1; ++x) {
      float px = x * kSize / kCells - kSize / 2, pz = z * kSize / kCells - kSize / 2;
      mesh->vertices.push_back({px, std::sin(px * 0.05f) * std::cos(pz * 0.04f) * 3.0f, pz});
      mesh->uv.push_back({static_cast<float>(x) / (kCells + 1), static_cast<float>(z) / kCells});
    }
  int row = kCells + 2;
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x <= kCells; ++x) {
      int a = z * row + x, b = a + 1, c = a + row, d = c + 1;
      mesh->triangles.insert(mesh->triangles.end(), {a, c, d, a, d, b});
    }
  return mesh;
}

struct Scene {
  fw::World world;
  fw::GameLoop loop{world};
  fw::PhysicsWorld physics;
  fw::MeshCollider* ground = nullptr;
  Scene() {
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&physics);
    fw::GameObject* g = fw::GameObject::Create("Track");
    g->SetLayer(fw::Layers::kGround);
    ground = g->AddComponent<fw::MeshCollider>(Terrain());
    fw::Physics::SyncTransforms();
  }
  ~Scene() {
    loop.Shutdown();
    fw::World::SetCurrent(nullptr);
  }
};

void BM_RaycastDownOnMesh(benchmark::State& state) {
  Scene scene;
  fw::Random::InitState(7);
  int mask = fw::Layers::GetMask({"Ground"});
  // The ground ray of a racer: from 2 above, 2.5 long.
  constexpr int kRays = 1024;
  fw::Vector3 origins[kRays];
  for (auto& o : origins) o = {fw::Random::Range(-190.0f, 190.0f), 5.0f, fw::Random::Range(-190.0f, 190.0f)};
  int i = 0, hits = 0;
  fw::RaycastHit hit;
  for (auto _ : state) {
    const fw::Vector3& o = origins[i++ & (kRays - 1)];
    hits += fw::Physics::Raycast(o, fw::Vector3::down(), 10.0f, mask, hit);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastDownOnMesh);

void BM_RaycastAlongMesh(benchmark::State& state) {
  Scene scene;
  // A long sweep ray skimming the surface: the worst case the racers send.
  fw::RaycastHit hit;
  for (auto _ : state) {
    bool h = fw::Physics::Raycast({-190, 2.5f, 3}, fw::Vector3(1, -0.02f, 0.1f), 60.0f, fw::Physics::kAllLayers, hit);
    benchmark::DoNotOptimize(h);
  }
}
BENCHMARK(BM_RaycastAlongMesh);

// Ten racers driving over the mesh at 30 units per second, in contact with it; every 200 steps they are
// put back at the start so they never leave it.
void BM_StepTenBodiesOnMesh(benchmark::State& state) {
  Scene scene;
  std::vector<fw::Rigidbody*> racers;
  for (int i = 0; i < 10; ++i) {
    fw::GameObject* g = fw::GameObject::Create("Racer");
    g->SetLayer(fw::Layers::kVehicle);
    g->transform().SetPosition({-40.0f + i * 8.0f, 4.0f, 0.0f});
    g->AddComponent<fw::SphereCollider>(0.5f);
    auto* rb = g->AddComponent<fw::Rigidbody>();
    rb->SetMass(80.0f);
    rb->SetSleepingAllowed(false);
    racers.push_back(rb);
  }
  auto restart = [&] {
    for (size_t i = 0; i < racers.size(); ++i) {
      racers[i]->SetPosition({-40.0f + i * 8.0f, 4.0f, -150.0f});
      racers[i]->SetVelocity({0, 0, 30});
    }
    for (int i = 0; i < 20; ++i) scene.physics.OnPhysicsStep(0.02f);  // down onto the ground
  };
  restart();
  int steps = 0, touching = 0;
  for (auto _ : state) {
    if (++steps % 200 == 0) {
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
    // The racers' own gravity, as their driving adds it.
    for (fw::Rigidbody* rb : racers) rb->AddForce({0, -40, 0}, fw::ForceMode::kAcceleration);
    scene.physics.OnPhysicsStep(0.02f);
    touching += fw::Physics::Raycast(racers[0]->position(), fw::Vector3::down(), 1.0f, fw::Layers::GetMask({"Ground"}));
  }
  state.counters["on_ground"] = static_cast<double>(touching) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StepTenBodiesOnMesh);

}  // namespace

BENCHMARK_MAIN();
