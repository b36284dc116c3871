#include "game/fx/sph/VoSphSolver.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace frostwake {
using fw::Vector2;
namespace {

// A particle thrown far away must not make the grid huge: past this many cells a side, far cells
// merge into the edge ones (still correct, as every pair's distance is checked).
constexpr int kMaxGridSide = 512;

int CellCoordinate(float inOffset, int inSide) {
  float c = inOffset / VoSph::kH;
  if (!(c >= 0.0f)) return 0;  // also NaN
  if (c >= static_cast<float>(inSide - 1)) return inSide - 1;
  return static_cast<int>(c);
}

}  // namespace

VoSphSolver::VoSphSolver(int inCapacity) {
  const size_t capacity = static_cast<size_t>(std::max(0, inCapacity));
  mParticles.resize(capacity);
  mPrevPos.resize(capacity);
  mCellOf.resize(capacity);
  mCellOrder.resize(capacity);
  mSlotOf.resize(capacity);
  const size_t slots = capacity + kSpareSlots;
  mSlotX.resize(slots);
  mSlotY.resize(slots);
  mBodies.resize(slots);
  mFlows.resize(slots);
  mSums.resize(slots);
  mMove.resize(slots);
  mListed.resize(slots);
  mLater.resize(slots);
  mPairBegin.resize(capacity + 1);
  ReservePairs(capacity * 16 + kSpareSlots);
  mCellStart.reserve(4096);
}

void VoSphSolver::SetCount(int inCount) { mCount = std::clamp(inCount, 0, capacity()); }

void VoSphSolver::SubStep(Vector2 inLowerLeft, Vector2 inUpperRight) {
  ApplyGravity();
  Advance();
  ComputeDensities();
  Relax();
  ApplyBoundary(inLowerLeft, inUpperRight);
}

void VoSphSolver::ApplyGravity() {
  for (int i = 0; i < mCount; ++i) mParticles[i].mV -= VoSph::kGravity * VoSph::kDt;
}

void VoSphSolver::Advance() {
  for (int i = 0; i < mCount; ++i) {
    VoSphParticle& p = mParticles[i];
    mPrevPos[i] = {p.mX, p.mY};
    p.mX += p.mU * VoSph::kDt;
    p.mY += p.mV * VoSph::kDt;
  }
}

void VoSphSolver::BuildGrid() {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  for (int i = 0; i < mCount; ++i) {
    const VoSphParticle& p = mParticles[i];
    if (!std::isfinite(p.mX) || !std::isfinite(p.mY)) continue;
    if (!any) {
      minX = maxX = p.mX;
      minY = maxY = p.mY;
      any = true;
    }
    minX = std::min(minX, p.mX);
    maxX = std::max(maxX, p.mX);
    minY = std::min(minY, p.mY);
    maxY = std::max(maxY, p.mY);
  }
  mGridMinX = minX;
  mGridMinY = minY;
  mGridWidth = std::clamp(static_cast<int>((maxX - minX) / VoSph::kH) + 1, 1, kMaxGridSide);
  mGridHeight = std::clamp(static_cast<int>((maxY - minY) / VoSph::kH) + 1, 1, kMaxGridSide);
  mGridCount = mCount;
  const size_t cells = static_cast<size_t>(mGridWidth) * static_cast<size_t>(mGridHeight);
  mCellStart.assign(cells + 1, 0);
  for (int i = 0; i < mCount; ++i) {
    const VoSphParticle& p = mParticles[i];
    const int cell =
        CellCoordinate(p.mY - mGridMinY, mGridHeight) * mGridWidth + CellCoordinate(p.mX - mGridMinX, mGridWidth);
    mCellOf[i] = cell;
    ++mCellStart[cell + 1];
  }
  for (size_t c = 0; c < cells; ++c) mCellStart[c + 1] += mCellStart[c];
  // Stable placement: each cell's run stays in ascending index order.
  mCellFill.assign(mCellStart.begin(), mCellStart.end() - 1);
  for (int i = 0; i < mCount; ++i) mCellOrder[mCellFill[mCellOf[i]]++] = i;
}

void VoSphSolver::SortIntoSlots() {
  for (int k = 0; k < mCount; ++k) {
    const int i = mCellOrder[k];
    const VoSphParticle& p = mParticles[i];
    mSlotX[k] = p.mX;
    mSlotY[k] = p.mY;
    mBodies[k] = {p.mX, p.mY, p.mM, 1.0f / p.mM};
    mFlows[k] = {p.mU, p.mV, 0.0f, 0.0f};
    mSums[k] = {};
    mMove[k] = {};
    mListed[k] = 0;
    mSlotOf[i] = k;
  }
  const int w = mGridWidth;
  for (int cy = 0; cy < mGridHeight; ++cy)
    for (int cx = 0; cx < w; ++cx) {
      const int cell = cy * w + cx;
      const int x0 = std::max(0, cx - 1), x1 = std::min(w - 1, cx + 1);
      LaterSlots later{mCellStart[cy * w + x1 + 1], 0, 0};
      if (cy + 1 < mGridHeight)
        later.aboveBegin = mCellStart[(cy + 1) * w + x0], later.aboveEnd = mCellStart[(cy + 1) * w + x1 + 1];
      for (int k = mCellStart[cell]; k < mCellStart[cell + 1]; ++k) mLater[k] = later;
    }
}

void VoSphSolver::ReservePairs(size_t inNeeded) {
  if (inNeeded <= mPairSlot.size()) return;
  const size_t size = std::max(inNeeded, mPairSlot.size() * 2);
  mPairSlot.resize(size);
  mPairR.resize(size);
}

void VoSphSolver::ComputeDensities() {
  BuildGrid();
  SortIntoSlots();
#if defined(FROSTWAKE_SPH_FOUR_WIDE)
  AddUpDensitiesFourWide();
#else
  AddUpDensitiesOneByOne();
#endif
  for (int k = 0; k < mCount; ++k) {
    VoSphParticle& p = mParticles[mCellOrder[k]];
    p.mDensity = mSums[k].density;
    p.mNearDensity = mSums[k].nearDensity;
    p.mP = VoSph::kStiffness * (p.mDensity - VoSph::kRestDensity * p.mM);
    p.mNearP = VoSph::kNearStiffness * p.mNearDensity;
    mFlows[k].p = p.mP;
    mFlows[k].nearP = p.mNearP;
  }
}

void VoSphSolver::AddUpDensitiesOneByOne() {
  // Each pair once, both sides taking their share: the lower slot adds up its later neighbours'
  // shares itself and leaves its own share in theirs. So a slot's sum is its earlier neighbours' shares
  // (added as they came) plus the sum of its later ones.
  int pairs = 0;
  mMostNeighbours = 0;
  for (int k = 0; k < mCount; ++k) {
    const LaterSlots& later = mLater[k];
    ReservePairs(static_cast<size_t>(pairs + (later.sameRowEnd - k) + (later.aboveEnd - later.aboveBegin)) +
                 kSpareSlots);
    mPairBegin[k] = pairs;
    const float xk = mSlotX[k], yk = mSlotY[k], mk = mBodies[k].m;
    float density = 0.0f, nearDensity = 0.0f;
    for (const auto& [begin, end] : {std::pair{k + 1, later.sameRowEnd}, std::pair{later.aboveBegin, later.aboveEnd}})
      for (int m = begin; m < end; ++m) {
        const float dx = mSlotX[m] - xk, dy = mSlotY[m] - yk;
        const float d2 = dx * dx + dy * dy;
        if (d2 < VoSph::kEpsilon2 || d2 > kH2) continue;
        const float r = std::sqrt(d2);
        const float a = 1.0f - r / VoSph::kH;
        const float a3 = a * a * a, a4 = a3 * a;
        density += mBodies[m].m * a3 * VoSph::kNorm;
        nearDensity += mBodies[m].m * a4 * VoSph::kNearNorm;
        mSums[m].density += mk * a3 * VoSph::kNorm;
        mSums[m].nearDensity += mk * a4 * VoSph::kNearNorm;
        mSums[m].neighbours += 1.0f;
        mPairSlot[pairs] = m;
        mPairR[pairs] = r;
        ++pairs;
      }
    Sums& sums = mSums[k];
    sums.density += density;
    sums.nearDensity += nearDensity;
    sums.neighbours += static_cast<float>(pairs - mPairBegin[k]);
    mMostNeighbours = std::max(mMostNeighbours, static_cast<int>(sums.neighbours));
  }
  mPairBegin[mCount] = pairs;
}

VoSphNeighbours VoSphSolver::neighboursOf(int inParticle) const {
  VoSphNeighbours list;
  if (inParticle < 0 || inParticle >= mGridCount) return list;
  const int k = mSlotOf[inParticle];
  const int cx = mCellOf[inParticle] % mGridWidth, cy = mCellOf[inParticle] / mGridWidth;
  const int x0 = std::max(0, cx - 1), x1 = std::min(mGridWidth - 1, cx + 1);
  // The three rows of cells around it, each a run of slots, lowest first: the relaxation's order.
  for (int row = std::max(0, cy - 1); row <= std::min(mGridHeight - 1, cy + 1); ++row)
    for (int m = mCellStart[row * mGridWidth + x0]; m < mCellStart[row * mGridWidth + x1 + 1]; ++m) {
      const float dx = mSlotX[m] - mSlotX[k], dy = mSlotY[m] - mSlotY[k];
      const float d2 = dx * dx + dy * dy;
      if (m == k || d2 < VoSph::kEpsilon2 || d2 > kH2) continue;
      list.particles[list.count] = mCellOrder[m];
      list.r[list.count] = std::sqrt(d2);
      if (++list.count == VoSph::kMaxNeighbourCount) return list;
    }
  return list;
}

void VoSphSolver::Relax() {
#if defined(FROSTWAKE_SPH_FOUR_WIDE)
  if (mMostNeighbours <= VoSph::kMaxNeighbourCount) return RelaxFourWide();
#endif
  RelaxOneByOne();
}

void VoSphSolver::RelaxOneByOne() {
  // Relaxing straight after ComputeDensities: the slots still hold this step's state. A particle
  // works with its first kMaxNeighbourCount neighbours in slot order (the rest still counted in its
  // density). Each pair is met once, by its lower slot, which takes its own share if its list has
  // room and leaves the other's in that one's displacement if that one's has.
  for (int k = 0; k < mCount; ++k) {
    const Body bk = mBodies[k];
    const Flow fk = mFlows[k];
    int listedK = mListed[k];
    float moveX = mMove[k].x, moveY = mMove[k].y;
    for (int n = mPairBegin[k]; n < mPairBegin[k + 1]; ++n) {
      const int m = mPairSlot[n];
      const bool takeK = listedK < VoSph::kMaxNeighbourCount, takeJ = mListed[m] < VoSph::kMaxNeighbourCount;
      listedK += takeK;
      mListed[m] += takeJ;
      if (!takeK && !takeJ) continue;
      const Body bj = mBodies[m];
      const Flow fj = mFlows[m];
      const float r = mPairR[n];
      const float invR = 1.0f / r;
      const float dx = bj.x - bk.x, dy = bj.y - bk.y;
      const float a = 1.0f - r * kInvH;
      const float a2 = a * a;
      const float d =
          kPressureScale * (a2 * (fk.p + fj.p) * VoSph::kNorm + a2 * a * (fk.nearP + fj.nearP) * VoSph::kNearNorm);
      // Pressure pushes apart (or, below the rest density, pulls together).
      const float pull = -d * invR;
      const float l = (fk.u - fj.u) * dx + (fk.v - fj.v) * dy;
      const float q = l * invR;
      const float viscosity =
          a * kViscosityScale * (VoSph::kLinearViscocity * q + VoSph::kQuadraticViscocity * q * q) * VoSph::kDt;
      // Surface tension only between particles of equal mass, viscosity only while they close in.
      const auto along = [&](float inInvM, float inOtherM) {
        float result = pull * inInvM;
        if (bk.m == bj.m) result += VoSph::kSurfaceTension * inInvM * inOtherM * a2 * VoSph::kNorm;
        if (l > 0.0f) result -= viscosity;
        return result;
      };
      if (takeK) {
        const float alongK = along(bk.invM, bj.m);
        moveX += dx * alongK;
        moveY += dy * alongK;
      }
      if (takeJ) {
        const float alongJ = along(bj.invM, bk.m);
        mMove[m].x += (bk.x - bj.x) * alongJ;
        mMove[m].y += (bk.y - bj.y) * alongJ;
      }
    }
    VoSphParticle& p = mParticles[mCellOrder[k]];
    const Vector2 prev = mPrevPos[mCellOrder[k]];
    p.mX = bk.x + moveX;
    p.mY = bk.y + moveY;
    p.mU = (p.mX - prev.x) / VoSph::kDt;
    p.mV = (p.mY - prev.y) / VoSph::kDt;
  }
}

void VoSphSolver::ApplyBoundary(Vector2 inLowerLeft, Vector2 inUpperRight) {
  for (int i = 0; i < mCount; ++i) {
    VoSphParticle& p = mParticles[i];
    if (p.mX > inUpperRight.x)
      p.mU = (inUpperRight.x - p.mX) * VoSph::kBoundaryPush;
    else if (p.mX < inLowerLeft.x)
      p.mU = (inLowerLeft.x - p.mX) * VoSph::kBoundaryPush;
    if (p.mY > inUpperRight.y)
      p.mV = (inUpperRight.y - p.mY) * VoSph::kBoundaryPush;
    else if (p.mY < inLowerLeft.y)
      p.mV = (inLowerLeft.y - p.mY) * VoSph::kBoundaryPush;
  }
}

float VoSphRandom::Range(float inMin, float inMax) {
  // xorshift32: small, fast and the same on every platform.
  mState ^= mState << 13;
  mState ^= mState >> 17;
  mState ^= mState << 5;
  const float unit = static_cast<float>(mState >> 8) / static_cast<float>((1u << 24) - 1);
  return inMin + (inMax - inMin) * unit;
}

}  // namespace frostwake
