#pragma once
// The spray fluid's solver, shared by the baking tool and the live source: two-dimensional
// smoothed-particle hydrodynamics with double-density relaxation, in the XY plane. Neighbours are
// found on a uniform grid of cell size kH, so a sub-step costs O(n) rather than comparing every pair.
// The grid is rebuilt by a stable counting sort each sub-step and visited in a fixed order (rows of
// cells, each cell in index order), so the result does not depend on anything but the particles.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"

// The pair loops run four lanes at a time where SSE2 is there (every x86-64 CPU); defining
// FROSTWAKE_SPH_ONE_BY_ONE keeps the plain loops, which give the same bits.
#if defined(__SSE2__) && !defined(FROSTWAKE_SPH_ONE_BY_ONE)
#define FROSTWAKE_SPH_FOUR_WIDE 1
#endif

namespace frostwake {

// The constants the solver's behaviour rests on.
struct VoSph {
  static constexpr float kH = 0.3f;
  static constexpr float kRestDensity = 82.0f;
  static constexpr float kStiffness = 0.08f;
  static constexpr float kNearStiffness = 0.1f;
  static constexpr float kSurfaceTension = 0.0004f;
  static constexpr float kLinearViscocity = 0.5f;
  static constexpr float kQuadraticViscocity = 1.0f;
  static constexpr float kParticleRadius = 0.05f;
  static constexpr int kFrameRate = 30;
  static constexpr int kSubSteps = 7;
  static constexpr float kDt = 1.0f / (kFrameRate * kSubSteps);
  static constexpr float kDt2 = kDt * kDt;
  static constexpr float kPi = 3.1415927f;
  static constexpr float kNorm = 20.0f / (2.0f * kPi * kH * kH);
  static constexpr float kNearNorm = 30.0f / (2.0f * kPi * kH * kH);
  static constexpr float kEpsilon2 = 1e-14f;
  static constexpr int kMaxNeighbourCount = 64;
  static constexpr float kViewWidth = 5.0f;
  static constexpr float kViewHeight = 5.0f;
  static constexpr float kGravity = 9.8f;
  // Particles outside the container are pushed back by this times their overshoot, per second.
  static constexpr float kBoundaryPush = 10.0f;
};

struct VoSphParticle {
  float mX = 0, mY = 0;  // position
  float mU = 0, mV = 0;  // velocity
  float mP = 0, mNearP = 0;
  float mM = 0;  // mass
  float mDensity = 0, mNearDensity = 0;
};

struct VoSphNeighbours {
  std::array<int, VoSph::kMaxNeighbourCount> particles{};
  std::array<float, VoSph::kMaxNeighbourCount> r{};
  int count = 0;
};

class VoSphSolver {
 public:
  explicit VoSphSolver(int inCapacity);

  int capacity() const { return static_cast<int>(mParticles.size()); }
  int count() const { return mCount; }
  // Sets the number of live particles (clamped to the capacity); the first n of particles() live.
  void SetCount(int inCount);
  std::vector<VoSphParticle>& particles() { return mParticles; }
  const std::vector<VoSphParticle>& particles() const { return mParticles; }
  // A particle's neighbours as the last ComputeDensities found them, the first kMaxNeighbourCount in
  // grid order: the ones the relaxation works with. Gathered on request from the grid, which stays as
  // ComputeDensities built it until the next one.
  VoSphNeighbours neighboursOf(int inParticle) const;

  // One sub-step of kDt in a container: gravity, advance, densities, relaxation, boundary.
  void SubStep(fw::Vector2 inLowerLeft, fw::Vector2 inUpperRight);

  // The sub-step's parts, in the order SubStep runs them.
  void ApplyGravity();
  void Advance();
  void ComputeDensities();
  // Works on the state ComputeDensities has just seen (as SubStep runs them).
  void Relax();
  void ApplyBoundary(fw::Vector2 inLowerLeft, fw::Vector2 inUpperRight);

 private:
  static constexpr float kH2 = VoSph::kH * VoSph::kH;
  static constexpr float kInvH = 1.0f / VoSph::kH;
  static constexpr float kPressureScale = VoSph::kDt2 * 0.5f;
  static constexpr float kViscosityScale = VoSph::kDt * 0.5f;
  // Four-wide reads may run up to three slots past the last one.
  static constexpr int kSpareSlots = 4;

  // Per slot, four floats to a record, so that four records load and transpose into four lanes:
  // what the density pass reads, and what the relaxation reads besides.
  struct Body {
    float x, y, m, invM;
  };
  struct Flow {
    float u, v, p, nearP;
  };
  struct Sums {
    float density, nearDensity, neighbours, unused;
  };
  // The slots after a slot that it pairs with: the rest of its own cell and the next cell of its row
  // (up to sameRowEnd), then the three cells of the row above. Every pair is met once, by its lower slot.
  struct LaterSlots {
    int sameRowEnd, aboveBegin, aboveEnd;
  };

  void BuildGrid();
  // Copies the particles into grid order and clears the per-slot sums.
  void SortIntoSlots();
  // Keeps room in the pair list for inNeeded entries.
  void ReservePairs(size_t inNeeded);
  // Densities and the pair list, and the relaxation over that list, one pair at a time; the four-wide
  // versions give the same bits faster where the CPU has them.
  void AddUpDensitiesOneByOne();
  void RelaxOneByOne();
  void AddUpDensitiesFourWide();
  // Only while no particle has more neighbours than its list holds.
  void RelaxFourWide();

  std::vector<VoSphParticle> mParticles;
  std::vector<fw::Vector2> mPrevPos;
  int mCount = 0;

  // The grid: particles sorted by cell (counting sort, so each cell's run is in index order).
  float mGridMinX = 0, mGridMinY = 0;
  int mGridWidth = 0, mGridHeight = 0;
  int mGridCount = 0;           // particles the grid was built over
  std::vector<int> mCellOf;     // per particle
  std::vector<int> mCellStart;  // per cell + 1
  std::vector<int> mCellOrder;  // particle indices by cell
  std::vector<int> mCellFill;   // per cell, while sorting
  std::vector<int> mSlotOf;     // per particle, its place in grid order

  // Per slot, in grid order, with a few spare slots past the capacity for four-wide reads.
  std::vector<float> mSlotX, mSlotY;  // the positions again, four slots to a read
  std::vector<Body> mBodies;
  std::vector<Flow> mFlows;
  std::vector<Sums> mSums;         // while adding up
  std::vector<fw::Vector2> mMove;  // the relaxation's displacement, while adding up
  std::vector<int> mListed;        // neighbours the relaxation has taken so far
  std::vector<LaterSlots> mLater;
  // Each slot's later neighbours as ComputeDensities found them, in slot order, with their
  // distances: slot k's from mPairBegin[k] to mPairBegin[k + 1].
  std::vector<int> mPairBegin, mPairSlot;
  std::vector<float> mPairR;
  int mMostNeighbours = 0;  // of any particle, in the last ComputeDensities
};

// A small seeded generator of the solver's own, so spray never draws from the game's random source
// (which would change the race).
class VoSphRandom {
 public:
  explicit VoSphRandom(uint32_t inSeed = 1) { Seed(inSeed); }
  void Seed(uint32_t inSeed) { mState = inSeed ? inSeed : 0x9E3779B9u; }
  // Uniform in [inMin, inMax], both ends included.
  float Range(float inMin, float inMax);

 private:
  uint32_t mState;
};

}  // namespace frostwake
