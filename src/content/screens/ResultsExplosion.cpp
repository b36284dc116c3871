/*
 * Creates an unparented object with a one-shot particle system that waits to be played, its
 * particles shrinking and fading as they fly.
 */
#include "content/screens/ResultsExplosion.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace frostwake::screens {
using namespace fw;

GameObject* AddResultsExplosion() {
  // In front of the backdrop camera (at z -10, looking along z), bursting towards it and outwards.
  GameObject* explosion = GameObject::Create("ResultsExplosion");
  explosion->transform().SetLocalPosition({0, 0.5f, 6});
  ParticleSystem* particles = explosion->AddComponent<ParticleSystem>();
  particles->playOnAwake = false;
  particles->loop = false;
  particles->duration = 0.25f;
  particles->emissionRate = 1200.0f;
  particles->coneAngle = 180.0f;
  particles->startSpeed = 26.0f;
  particles->startLifetime = 1.2f;
  particles->startSize = 0.35f;
  particles->endSizeFactor = 0.3f;
  particles->gravityModifier = 1.0f;
  particles->startColor = {1.0f, 0.78f, 0.25f, 1.0f};
  particles->endColor = {1.0f, 0.35f, 0.1f, 0.0f};
  // The cap must stay above rate times duration: 1200 a second for 0.25 seconds is 300 particles,
  // so 400 leaves room and the burst isn't cut short.
  particles->maxParticles = 400;
  return explosion;
}

}  // namespace frostwake::screens
