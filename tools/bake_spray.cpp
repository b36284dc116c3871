// Bakes the game's spray sequences into the data folder: each is a run of the spray solver, one
// baked frame every tenth of a second (three solver frames), the way the player shows them.
//   bake_spray [DATA_DIR]     (default: the source tree's data/)
#include <cmath>
#include <cstdio>
#include <string>

#include "ToolCommandLine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/fx/sph/VoSphSimulation.h"
#include "game/fx/sph/VoSphSolver.h"
#include "game/persistence/VoFile.h"

namespace {

using frostwake::VoSphParticle;
using frostwake::VoSphRandom;
using frostwake::VoSphSimulation;

constexpr int kStepsPerBakedFrame = 3;  // 30 solver frames a second, played at 10
constexpr int kBakedFrames = 20;        // two seconds
constexpr float kMass = 0.1f;

bool Bake(VoSphSimulation& inSim, int inFrames, void (*inEachStep)(VoSphSimulation&, VoSphRandom&),
          VoSphRandom& inRandom) {
  for (int f = 0; f < inFrames; ++f) {
    for (int s = 0; s < kStepsPerBakedFrame; ++s) {
      if (inEachStep) inEachStep(inSim, inRandom);
      inSim.Step();
    }
    if (!inSim.BakeFrame()) return false;
  }
  return true;
}

// Spacing at which particles of kMass sit near the rest density: closer packing would start the
// fluid off with a burst of pressure.
constexpr float kSpacing = 0.1f;

// A crown thrown up round the point of impact, with a taller jet at its middle: a block of water
// under the surface, given a smooth velocity field (outwards, and fastest up the middle).
bool BakeSplash(fw::GameObject& inObject) {
  auto* sim = inObject.AddComponent<VoSphSimulation>();
  sim->mDir = "/Spray/Splash/";
  sim->mLowerLeftBounds = {-8, -1.5f};
  sim->mUpperRightBounds = {8, 14};
  sim->Init();
  VoSphRandom random(11);
  // Thrown apart wider than the rest spacing and with uneven speeds, the water tears into drops
  // rather than flying up as one sheet.
  constexpr float kSplashSpacing = 0.2f;
  // The crown: thrown up and out.
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 30; ++column) {
      const float x = (static_cast<float>(column) - 14.5f) * kSplashSpacing;
      const float y = -static_cast<float>(row) * kSplashSpacing;
      sim->AddParticle({x, y}, {x * 1.8f * random.Range(0.8f, 1.2f), random.Range(4.0f, 6.5f) - row * 0.3f}, kMass);
    }
  // The jet at its middle, faster still.
  for (int row = 0; row < 10; ++row)
    for (int column = 0; column < 15; ++column) {
      const float x = (static_cast<float>(column) - 7.0f) * 0.15f;
      const float y = -0.3f - static_cast<float>(row) * 0.15f;
      const float jet = std::exp(-(x * x) / 0.25f);
      sim->AddParticle({x, y}, {x * 1.5f * random.Range(0.8f, 1.2f), (3.0f + 6.5f * jet) * random.Range(0.8f, 1.2f)},
                       kMass);
    }
  return Bake(*sim, kBakedFrames, nullptr, random);
}

// The jet behind a ski on water: each solver frame a small block of particles leaves the nozzle
// backwards and up; those that fall back below the water go round again, so the stream runs
// steadily and the sequence loops.
void FeedWake(VoSphSimulation& inSim, VoSphRandom& inRandom) {
  frostwake::VoSphSolver& solver = *inSim.solver();
  const float speedX = 6.0f, speedY = 5.0f;
  const float length = std::sqrt(speedX * speedX + speedY * speedY);
  const float alongX = speedX / length, alongY = speedY / length;
  int next = 0;
  for (int along = 0; along < 2; ++along)
    for (int across = -1; across <= 1; ++across) {
      const float x = (alongX * static_cast<float>(along) - alongY * static_cast<float>(across)) * kSpacing;
      const float y = (alongY * static_cast<float>(along) + alongX * static_cast<float>(across)) * kSpacing + 0.1f;
      const float u = speedX * inRandom.Range(0.95f, 1.05f), v = speedY * inRandom.Range(0.95f, 1.05f);
      // Reuse a particle that has fallen back into the sea, else add one.
      while (next < solver.count() && solver.particles()[next].mY > -0.6f) ++next;
      if (next < solver.count()) {
        VoSphParticle& p = solver.particles()[next++];
        p.mX = x;
        p.mY = y;
        p.mU = u;
        p.mV = v;
      } else if (solver.count() < 260) {
        inSim.AddParticle({x, y}, {u, v}, kMass);
        next = solver.count();
      }
    }
}

bool BakeWake(fw::GameObject& inObject) {
  auto* sim = inObject.AddComponent<VoSphSimulation>();
  sim->mDir = "/Spray/Wake/";
  sim->mLowerLeftBounds = {-2, -1.0f};
  sim->mUpperRightBounds = {14, 8};
  sim->Init();
  VoSphRandom random(23);
  // Run the stream up to its steady state before baking.
  for (int s = 0; s < 90; ++s) {
    FeedWake(*sim, random);
    sim->Step();
  }
  sim->mBakeCount = 0;
  return Bake(*sim, kBakedFrames, FeedWake, random);
}

}  // namespace

int main(int argc, char** argv) {
  static const char kUsage[] =
      "usage: bake_spray [DATA_DIR]\n"
      "Bakes the splash and wake spray sequences into DATA_DIR/Spray (default: the source tree's data/).\n";
  if (int status = tools::CheckToolCommandLine(argc, argv, "bake_spray", kUsage, 1); status >= 0) return status;
  if (argc > 1) frostwake::VoFile::SetAssetFolder(argv[1]);
  fw::World world;
  fw::World::SetCurrent(&world);
  bool ok = BakeSplash(*fw::GameObject::Create("Splash")) && BakeWake(*fw::GameObject::Create("Wake"));
  std::printf("%s spray into %s\n", ok ? "baked" : "could not bake", frostwake::VoFile::assetFolder().c_str());
  world.DestroyAll();
  fw::World::SetCurrent(nullptr);
  return ok ? 0 : 1;
}
