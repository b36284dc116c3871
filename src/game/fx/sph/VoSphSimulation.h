#pragma once
// The spray's authoring tool: fills a container with fluid, steps it and bakes every step to a
// numbered file that VoSphPlayer plays back; it can also save and reload a whole state. Only the
// bake tool drives it (tools/bake_spray).
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "game/fx/sph/VoSphSolver.h"

namespace frostwake {

class VoSphSimulation : public fw::Component {
 public:
  using Particle = VoSphParticle;
  using Neighbours = VoSphNeighbours;
  static constexpr int kMaxParticleCount = 5000;
  static constexpr int kAddedParticleCount = 500;
  static constexpr float kAddedParticleMass = 0.1f;

  // Folder part of the file paths, below the asset folder.
  std::string mDir = "/SaveDir/";
  fw::Vector2 mLowerLeftBounds{0, 0};
  fw::Vector2 mUpperRightBounds{10, 10};
  int mBakeCount = 0;
  // Seed of the random fill, so a bake is the same every time it is made.
  uint32_t mSeed = 1;

  // Makes room for kMaxParticleCount particles and empties the container.
  void Init();
  // kAddedParticleCount particles at random places inside the bounds, at rest; as many as fit.
  void AddParticles();
  // One particle, for the tool's own emitters; false when full.
  bool AddParticle(fw::Vector2 inPosition, fw::Vector2 inVelocity, float inMass);
  // Advances 1/30 s in kSubSteps sub-steps.
  void Step();
  // Writes the positions to the next numbered bake file. False (and a log line) when it could not.
  bool BakeFrame();
  bool SaveInitialState();
  // Runs Init first; a file that does not decode leaves the container empty, with a log line.
  bool LoadInitialState();

  int particleCount() const { return mSolver ? mSolver->count() : 0; }
  // Null before Init.
  VoSphSolver* solver() { return mSolver.get(); }

  // The files' names below the asset folder.
  std::string BakeFolder() const;
  std::string StateFolder() const;

 private:
  std::unique_ptr<VoSphSolver> mSolver;
  VoSphRandom mRandom;
};

}  // namespace frostwake
