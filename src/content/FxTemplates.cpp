#include "content/FxTemplates.h"

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/fx/Fx.h"
#include "game/fx/FxPool.h"
#include "game/util/VoPool.h"
#include "game/util/VoPoolInstance.h"

namespace frostwake {
using namespace fw;

namespace {

// Every effect waits switched off in the pool until a racer plays it.
ParticleSystem& AddEffect(GameObject& inRoot, int inInstanceCount, uint32_t inSeed) {
  inRoot.AddComponent<VoPoolInstance>()->mInstanceCount = inInstanceCount;
  auto* ps = inRoot.AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = false;
  ps->emissionRate = 0.0f;
  ps->randomSeed = inSeed;
  return *ps;
}

void AddFx(const char* inName, Template::Builder inBuilder) {
  Resources::AddTemplate(std::string(FxPool::kResourceDir) + "/" + inName, std::move(inBuilder));
}

}  // namespace

void RegisterFxTemplates() {
  Resources::AddTemplate("Game/Fx", [](GameObject& root) {
    root.AddComponent<Fx>();
    root.AddComponent<VoPool>();
    root.AddComponent<FxPool>();
  });

  // The rocket stage firing: a hot burst out of the nozzle, left behind as the racer speeds on.
  AddFx("Boost", [](GameObject& root) {
    ParticleSystem& ps = AddEffect(root, 10, 11);
    ps.blend = ParticleBlend::kAdditive;
    ps.additiveOcclusion = 0.7f;  // still a flame over white snow
    ps.coneAngle = 24.0f;
    ps.startSpeed = 6.0f;
    ps.startSpeedMax = 14.0f;
    ps.startLifetime = 0.4f;
    ps.startLifetimeMax = 0.75f;
    ps.startSize = 0.35f;
    ps.startSizeMax = 0.7f;
    ps.drag = 1.2f;
    ps.sizeOverLife = {{0.0f, 0.7f}, {0.3f, 1.5f}, {1.0f, 2.6f}};
    ps.colorOverLife = {{0.0f, Color(1.0f, 0.8f, 0.35f, 0.95f)},
                        {0.3f, Color(1.0f, 0.45f, 0.08f, 0.8f)},
                        {1.0f, Color(0.45f, 0.1f, 0.03f, 0.0f)}};
  });

  // Hit sparks off the player's wreck.
  AddFx("Damage", [](GameObject& root) {
    ParticleSystem& ps = AddEffect(root, 1, 12);
    ps.duration = 0.4f;
    ps.blend = ParticleBlend::kAdditive;
    ps.additiveOcclusion = 0.8f;
    ps.shape = ParticleShape::kSphere;
    ps.bursts = {{0.0f, 40}};
    ps.startSpeed = 3.0f;
    ps.startSpeedMax = 11.0f;
    ps.startLifetime = 0.4f;
    ps.startLifetimeMax = 0.9f;
    ps.startSize = 0.2f;
    ps.startSizeMax = 0.45f;
    ps.gravityModifier = 1.0f;
    ps.endSizeFactor = 0.4f;
    ps.colorOverLife = {{0.0f, Color(1.0f, 0.8f, 0.35f, 1.0f)}, {1.0f, Color(0.9f, 0.25f, 0.03f, 0.0f)}};
  });

  // A fireball that swells and cools.
  AddFx("Explosion", [](GameObject& root) {
    ParticleSystem& ps = AddEffect(root, 3, 13);
    ps.duration = 0.3f;
    ps.blend = ParticleBlend::kAdditive;
    ps.additiveOcclusion = 0.55f;
    ps.shape = ParticleShape::kSphere;
    ps.shapeRadius = 0.6f;
    ps.bursts = {{0.0f, 70}, {0.08f, 30}};
    ps.startSpeed = 3.0f;
    ps.startSpeedMax = 13.0f;
    ps.drag = 2.5f;
    ps.gravityModifier = -0.1f;
    ps.startLifetime = 0.6f;
    ps.startLifetimeMax = 1.3f;
    ps.startSize = 1.2f;
    ps.startSizeMax = 2.4f;
    ps.sizeOverLife = {{0.0f, 0.5f}, {0.25f, 1.3f}, {1.0f, 2.0f}};
    ps.colorOverLife = {{0.0f, Color(1.0f, 0.9f, 0.6f, 1.0f)},
                        {0.15f, Color(1.0f, 0.6f, 0.15f, 0.9f)},
                        {0.55f, Color(0.8f, 0.22f, 0.04f, 0.6f)},
                        {1.0f, Color(0.25f, 0.07f, 0.03f, 0.0f)}};
    ps.maxParticles = 200;
  });

  // Dark smoke rising from the burning wreck; drawn blended and sorted.
  AddFx("Smoke", [](GameObject& root) {
    ParticleSystem& ps = AddEffect(root, 1, 14);
    ps.loop = true;
    ps.duration = 1.0f;
    ps.emissionRate = 28.0f;
    ps.shape = ParticleShape::kSphere;
    ps.shapeRadius = 0.4f;
    ps.startSpeed = 0.5f;
    ps.startSpeedMax = 1.5f;
    ps.gravityModifier = -0.25f;
    ps.drag = 0.8f;
    ps.startLifetime = 1.5f;
    ps.startLifetimeMax = 2.5f;
    ps.startSize = 0.9f;
    ps.startSizeMax = 1.6f;
    ps.sizeOverLife = {{0.0f, 0.6f}, {1.0f, 3.0f}};
    ps.colorOverLife = {{0.0f, Color(0.1f, 0.1f, 0.1f, 0.0f)},
                        {0.1f, Color(0.12f, 0.12f, 0.12f, 0.7f)},
                        {1.0f, Color(0.35f, 0.35f, 0.37f, 0.0f)}};
    ps.maxParticles = 120;
  });

  // The splash where the wreck hits the water, thrown up and back the way it came.
  AddFx("Water", [](GameObject& root) {
    ParticleSystem& ps = AddEffect(root, 1, 15);
    ps.duration = 0.3f;
    ps.coneAngle = 22.0f;
    ps.bursts = {{0.0f, 90}};
    ps.emissionRate = 60.0f;
    ps.startSpeed = 7.0f;
    ps.startSpeedMax = 17.0f;
    ps.gravityModifier = 1.6f;
    ps.startLifetime = 0.8f;
    ps.startLifetimeMax = 1.5f;
    ps.startSize = 0.35f;
    ps.startSizeMax = 0.9f;
    ps.endSizeFactor = 2.2f;
    ps.startColor = Color(0.92f, 0.97f, 1.0f, 0.9f);
    ps.endColor = Color(0.7f, 0.85f, 1.0f, 0.0f);
    ps.maxParticles = 200;
  });

  // The foam ring spreading on the water around the splash.
  AddFx("WaterRing", [](GameObject& root) {
    ParticleSystem& ps = AddEffect(root, 1, 16);
    ps.duration = 0.2f;
    ps.shape = ParticleShape::kRing;
    ps.bursts = {{0.0f, 70}};
    ps.startSpeed = 4.0f;
    ps.startSpeedMax = 6.5f;
    ps.drag = 1.2f;
    ps.startLifetime = 1.0f;
    ps.startLifetimeMax = 1.7f;
    ps.startSize = 0.7f;
    ps.startSizeMax = 1.2f;
    ps.endSizeFactor = 1.8f;
    ps.startColor = Color(0.95f, 0.98f, 1.0f, 0.75f);
    ps.endColor = Color(0.8f, 0.9f, 1.0f, 0.0f);
    ps.maxParticles = 100;
  });

  // Faint streaks rushing past the player's ski: moving in the ski's own space, so they keep pace with it.
  AddFx("Wind", [](GameObject& root) {
    ParticleSystem& ps = AddEffect(root, 2, 17);
    ps.loop = true;
    ps.duration = 1.0f;
    ps.emissionRate = 16.0f;
    ps.simulationSpace = ParticleSpace::kLocal;
    ps.shape = ParticleShape::kCone;
    ps.coneAngle = 2.0f;
    ps.shapeRadius = 9.0f;
    // Backwards along the ski, towards the camera behind it.
    ps.startSpeed = -75.0f;
    ps.startSpeedMax = -55.0f;
    ps.startLifetime = 0.6f;
    ps.startLifetimeMax = 0.9f;
    ps.startSize = 0.05f;
    ps.startSizeMax = 0.09f;
    ps.speedStretch = 0.05f;
    ps.colorOverLife = {{0.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)},
                        {0.25f, Color(0.95f, 0.98f, 1.0f, 0.22f)},
                        {1.0f, Color(0.95f, 0.98f, 1.0f, 0.0f)}};
    ps.maxParticles = 60;
  });
}

}  // namespace frostwake
