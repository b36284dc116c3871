#pragma once
// A live spray solver in a scene: once Init gives it a container (centred on its object, in the XY
// plane) it runs kSubSteps sub-steps every frame, its emitter shooting particles in until all
// kParticleCount are used. Particles are never taken out. Nothing in the shipped scenes calls Init,
// so it stays idle; kept for scenes that do.
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "game/fx/sph/VoSphSolver.h"

namespace frostwake {

class VoSphSource : public fw::Component {
 public:
  using Particle = VoSphParticle;
  using Neighbours = VoSphNeighbours;
  static constexpr int kParticleCount = 500;
  // Emitted particles sit this far apart across the emitting line.
  static constexpr float kEmitSpacing = 0.1f;

  struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
  };
  struct Material {
    Rgba colour;
    float mass = 1;
    float scale = 1;
    float bias = 0;
  };
  struct Emitter {
    Material material;
    fw::Vector2 position;   // from the object's position
    fw::Vector2 direction;  // not normalised: its length scales the speed
    float size = 0;         // width of the emitting line
    float speed = 0;
    float delay = 0;  // seconds before it starts
    int count = 1;
  };

  VoSphSource();

  Emitter emitters;
  int mParticleCount = 0;
  bool mIsInitialized = false;
  float mSimulationWidth = 0, mSimulationHeight = 0;
  uint32_t mSeed = 1;

  void Init(float inSimulationWidth, float inSimulationHeight);
  void Update() override;

  // One frame: kSubSteps of emission and solving. Update calls it.
  void RunFrame();
  const VoSphParticle* particles() const;
  static Emitter BuiltInEmitter();
  // One sub-step's emission (RunFrame runs it before each sub-step).
  void Emit();

 private:
  std::unique_ptr<VoSphSolver> mSolver;
  VoSphRandom mRandom;
};

}  // namespace frostwake
