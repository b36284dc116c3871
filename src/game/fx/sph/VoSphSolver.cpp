#include "game/fx/sph/VoSphSolver.h"

#include <algorithm>
#include <cmath>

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
  mNeighbours.resize(capacity);
  mPrevPos.resize(capacity);
  mRelaxedPos.resize(capacity);
  mCellOf.resize(capacity);
  mCellOrder.resize(capacity);
  mSorted.resize(capacity);
  mSlotOf.resize(capacity);
  mDensity.reserve(capacity);
  mNearDensity.reserve(capacity);
  mNeighbourSlots.resize(capacity);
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

void VoSphSolver::ComputeDensities() {
  BuildGrid();
  for (int k = 0; k < mCount; ++k) {
    const int i = mCellOrder[k];
    const VoSphParticle& p = mParticles[i];
    mSorted[k] = {p.mX, p.mY, p.mU, p.mV, p.mM, 0, 0};
    mSlotOf[i] = k;
    mNeighbours[k].count = 0;
  }
  mDensity.assign(static_cast<size_t>(mCount), 0.0f);
  mNearDensity.assign(static_cast<size_t>(mCount), 0.0f);
  // Each pair once: a particle meets the rest of its own cell after it, the next cell of its row
  // and the three cells of the row above; both sides take the pair's share.
  constexpr float kH2 = VoSph::kH * VoSph::kH;
  const Sorted* sorted = mSorted.data();
  for (int k = 0; k < mCount; ++k) {
    const int i = mCellOrder[k];
    const Sorted si = sorted[k];
    const int cell = mCellOf[i];
    const int cx = cell % mGridWidth, cy = cell / mGridWidth;
    const int x0 = std::max(0, cx - 1), x1 = std::min(mGridWidth - 1, cx + 1);
    int runs[2][2] = {{k + 1, mCellStart[cy * mGridWidth + x1 + 1]}, {0, 0}};
    if (cy + 1 < mGridHeight)
      runs[1][0] = mCellStart[(cy + 1) * mGridWidth + x0], runs[1][1] = mCellStart[(cy + 1) * mGridWidth + x1 + 1];
    float density = 0.0f, nearDensity = 0.0f;
    for (const auto& run : runs)
      for (int m = run[0]; m < run[1]; ++m) {
        const Sorted& sj = sorted[m];
        const float dx = sj.x - si.x, dy = sj.y - si.y;
        const float d2 = dx * dx + dy * dy;
        if (d2 < VoSph::kEpsilon2 || d2 > kH2) continue;
        const float r = std::sqrt(d2);
        const float a = 1.0f - r / VoSph::kH;
        const float a3 = a * a * a, a4 = a3 * a;
        density += sj.m * a3 * VoSph::kNorm;
        nearDensity += sj.m * a4 * VoSph::kNearNorm;
        mDensity[m] += si.m * a3 * VoSph::kNorm;
        mNearDensity[m] += si.m * a4 * VoSph::kNearNorm;
        Record(k, mCellOrder[m], m, r);
        Record(m, i, k, r);
      }
    mDensity[k] += density;
    mNearDensity[k] += nearDensity;
  }
  for (int k = 0; k < mCount; ++k) {
    VoSphParticle& p = mParticles[mCellOrder[k]];
    p.mDensity = mDensity[k];
    p.mNearDensity = mNearDensity[k];
    p.mP = VoSph::kStiffness * (p.mDensity - VoSph::kRestDensity * p.mM);
    p.mNearP = VoSph::kNearStiffness * p.mNearDensity;
    mSorted[k].p = p.mP;
    mSorted[k].nearP = p.mNearP;
  }
}

void VoSphSolver::Record(int inSlot, int inNeighbour, int inNeighbourSlot, float inR) {
  VoSphNeighbours& list = mNeighbours[inSlot];
  const int n = list.count;
  if (n >= VoSph::kMaxNeighbourCount) return;  // still counted in the densities
  list.particles[n] = inNeighbour;
  list.r[n] = inR;
  mNeighbourSlots[inSlot][n] = inNeighbourSlot;
  list.count = n + 1;
}

void VoSphSolver::Relax() {
  // Relaxing straight after ComputeDensities: the grid copies still hold this step's state.
  constexpr float kInvH = 1.0f / VoSph::kH;
  for (int k = 0; k < mCount; ++k) {
    const int i = mCellOrder[k];
    const Sorted& pi = mSorted[k];
    const float invM = 1.0f / pi.m;
    float moveX = 0, moveY = 0;
    const VoSphNeighbours& list = mNeighbours[k];
    const std::array<int, VoSph::kMaxNeighbourCount>& slots = mNeighbourSlots[k];
    for (int n = 0; n < list.count; ++n) {
      const Sorted& pj = mSorted[slots[n]];
      const float r = list.r[n];
      const float invR = 1.0f / r;
      const float dx = pj.x - pi.x, dy = pj.y - pi.y;
      const float a = 1.0f - r * kInvH;
      const float a2 = a * a;
      const float d =
          VoSph::kDt2 * 0.5f * (a2 * (pi.p + pj.p) * VoSph::kNorm + a2 * a * (pi.nearP + pj.nearP) * VoSph::kNearNorm);
      // Pressure pushes apart (or, below the rest density, pulls together).
      float along = -d * invR * invM;
      // Surface tension, only between particles of equal mass.
      if (pi.m == pj.m) along += VoSph::kSurfaceTension * invM * pj.m * a2 * VoSph::kNorm;
      // Viscosity, only while they close in.
      const float l = (pi.u - pj.u) * dx + (pi.v - pj.v) * dy;
      if (l > 0.0f) {
        const float q = l * invR;
        along -=
            a * (VoSph::kDt * 0.5f) * (VoSph::kLinearViscocity * q + VoSph::kQuadraticViscocity * q * q) * VoSph::kDt;
      }
      moveX += dx * along;
      moveY += dy * along;
    }
    mRelaxedPos[i] = {pi.x + moveX, pi.y + moveY};
  }
  for (int i = 0; i < mCount; ++i) {
    VoSphParticle& p = mParticles[i];
    p.mX = mRelaxedPos[i].x;
    p.mY = mRelaxedPos[i].y;
    p.mU = (p.mX - mPrevPos[i].x) / VoSph::kDt;
    p.mV = (p.mY - mPrevPos[i].y) / VoSph::kDt;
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
