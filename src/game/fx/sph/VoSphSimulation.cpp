/*
 * Holds the spray solver and drives it: fills it with particles, steps it, and writes its contents
 * out as baked frames or as a state that can be loaded again. Init or LoadInitialState has to come
 * first, since they create the solver that adding, stepping and saving work on. Baked frames are
 * numbered from 0, the order in which VoSphPlayer replays them.
 */
#include "game/fx/sph/VoSphSimulation.h"

#include "engine/scene/Log.h"
#include "game/fx/sph/VoSphFiles.h"
#include "game/fx/sph/VoSphPlayer.h"
#include "game/persistence/VoFile.h"

namespace frostwake {
using fw::Vector2;
std::string VoSphSimulation::BakeFolder() const { return VoSphFiles::Folder(mDir) + "Bake/"; }
std::string VoSphSimulation::StateFolder() const { return VoSphFiles::Folder(mDir); }

// Drops the former solver with its particles. Reseeding makes AddParticles repeat the same
// positions for the same seed and bounds, and baking starts over at "Bake0".
void VoSphSimulation::Init() {
  mSolver = std::make_unique<VoSphSolver>(kMaxParticleCount);
  mBakeCount = 0;
  mRandom.Seed(mSeed);
}

void VoSphSimulation::AddParticles() {
  if (!mSolver) {
    fw::LogWarning("VoSphSimulation: AddParticles before Init");
    return;
  }
  int added = 0;
  for (; added < kAddedParticleCount; ++added) {
    const Vector2 at{mRandom.Range(mLowerLeftBounds.x, mUpperRightBounds.x),
                     mRandom.Range(mLowerLeftBounds.y, mUpperRightBounds.y)};
    if (!AddParticle(at, {0, 0}, kAddedParticleMass)) break;
  }
  if (added < kAddedParticleCount)
    fw::LogWarning("VoSphSimulation: AddParticles: full at " + std::to_string(kMaxParticleCount) +
                   " particles, added " + std::to_string(added));
}

bool VoSphSimulation::AddParticle(Vector2 inPosition, Vector2 inVelocity, float inMass) {
  if (!mSolver || mSolver->count() >= mSolver->capacity() || !(inMass > 0.0f)) return false;
  const int i = mSolver->count();
  VoSphParticle& p = mSolver->particles()[i];
  // Pressures are not passed in, so the slot is reset first to keep its former values out of the
  // new particle.
  p = VoSphParticle{};
  p.mX = inPosition.x;
  p.mY = inPosition.y;
  p.mU = inVelocity.x;
  p.mV = inVelocity.y;
  p.mM = inMass;
  mSolver->SetCount(i + 1);
  return true;
}

void VoSphSimulation::Step() {
  if (!mSolver) return;
  for (int s = 0; s < VoSph::kSubSteps; ++s) mSolver->SubStep(mLowerLeftBounds, mUpperRightBounds);
}

bool VoSphSimulation::BakeFrame() {
  if (!mSolver) {
    fw::LogWarning("VoSphSimulation: BakeFrame before Init");
    return false;
  }
  const auto text = VoSphFiles::EncodeFrame(mSolver->particles(), mSolver->count());
  const std::string name = "Bake" + std::to_string(mBakeCount);
  if (!text || !VoFile::SaveTextFile(BakeFolder(), name, *text, true)) {
    fw::LogError("VoSphSimulation: BakeFrame: could not write " + BakeFolder() + name);
    return false;
  }
  // Advanced only after a successful write, so a failed frame is retried under the same number; a
  // gap would make the player loop back to frame 0 early.
  ++mBakeCount;
  // The player also remembers frames it found missing, so without this it would not notice the new
  // file.
  VoSphPlayer::ForgetBakedFrames();
  return true;
}

bool VoSphSimulation::SaveInitialState() {
  if (!mSolver) {
    fw::LogWarning("VoSphSimulation: SaveInitialState before Init");
    return false;
  }
  const auto text = VoSphFiles::EncodeState(mSolver->particles(), mSolver->count());
  if (!text || !VoFile::SaveTextFile(StateFolder(), "InitialState", *text, true)) {
    fw::LogError("VoSphSimulation: SaveInitialState: could not write " + StateFolder() + "InitialState");
    return false;
  }
  return true;
}

// Init runs before the file is read, so the former particles are gone even when loading fails.
bool VoSphSimulation::LoadInitialState() {
  Init();
  const std::string text = VoFile::LoadTextFile(StateFolder(), "InitialState");
  std::vector<VoSphParticle> loaded;
  std::string error;
  if (text.empty() || !VoSphFiles::DecodeState(text, kMaxParticleCount, loaded, error)) {
    fw::LogError("VoSphSimulation: LoadInitialState: " + StateFolder() +
                 "InitialState: " + (text.empty() ? std::string("missing or empty") : error));
    return false;
  }
  // Copied into the existing slots rather than assigned, which would shrink the vector to the
  // loaded count and leave AddParticle no slots to fill. DecodeState was given the solver's own
  // limit, so the particles fit.
  std::copy(loaded.begin(), loaded.end(), mSolver->particles().begin());
  mSolver->SetCount(static_cast<int>(loaded.size()));
  return true;
}

}  // namespace frostwake
