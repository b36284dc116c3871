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
  mCandidates.reserve(capacity);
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

void VoSphSolver::GatherCandidates(int inParticle) {
  mCandidates.clear();
  const int cell = mCellOf[inParticle];
  const int cx = cell % mGridWidth, cy = cell / mGridWidth;
  for (int y = std::max(0, cy - 1); y <= std::min(mGridHeight - 1, cy + 1); ++y) {
    const int rowStart = y * mGridWidth;
    const int first = mCellStart[rowStart + std::max(0, cx - 1)];
    const int last = mCellStart[rowStart + std::min(mGridWidth - 1, cx + 1) + 1];
    mCandidates.insert(mCandidates.end(), mCellOrder.begin() + first, mCellOrder.begin() + last);
  }
  // Index order, as an all-pairs search meets them: the first kMaxNeighbourCount recorded and the
  // order of the density sums do not depend on the grid.
  std::sort(mCandidates.begin(), mCandidates.end());
}

void VoSphSolver::ComputeDensities() {
  BuildGrid();
  constexpr float kH2 = VoSph::kH * VoSph::kH;
  for (int i = 0; i < mCount; ++i) {
    VoSphParticle& pi = mParticles[i];
    VoSphNeighbours& list = mNeighbours[i];
    list.count = 0;
    float density = 0.0f, nearDensity = 0.0f;
    GatherCandidates(i);
    for (int j : mCandidates) {
      if (j == i) continue;
      const VoSphParticle& pj = mParticles[j];
      const float dx = pj.mX - pi.mX, dy = pj.mY - pi.mY;
      const float d2 = dx * dx + dy * dy;
      if (d2 < VoSph::kEpsilon2 || d2 > kH2) continue;
      const float r = std::sqrt(d2);
      const float a = 1.0f - r / VoSph::kH;
      const float a3 = a * a * a;
      density += pj.mM * a3 * VoSph::kNorm;
      nearDensity += pj.mM * a3 * a * VoSph::kNearNorm;
      if (list.count < VoSph::kMaxNeighbourCount) {
        list.particles[list.count] = j;
        list.r[list.count] = r;
        ++list.count;
      }
    }
    pi.mDensity = density;
    pi.mNearDensity = nearDensity;
    pi.mP = VoSph::kStiffness * (density - VoSph::kRestDensity * pi.mM);
    pi.mNearP = VoSph::kNearStiffness * nearDensity;
  }
}

void VoSphSolver::Relax() {
  for (int i = 0; i < mCount; ++i) {
    const VoSphParticle& pi = mParticles[i];
    float x = pi.mX, y = pi.mY;
    const VoSphNeighbours& list = mNeighbours[i];
    for (int k = 0; k < list.count; ++k) {
      const VoSphParticle& pj = mParticles[list.particles[k]];
      const float r = list.r[k];
      const float dx = pj.mX - pi.mX, dy = pj.mY - pi.mY;
      const float a = 1.0f - r / VoSph::kH;
      const float a2 = a * a;
      const float d = VoSph::kDt2 * 0.5f *
                      (a2 * (pi.mP + pj.mP) * VoSph::kNorm + a2 * a * (pi.mNearP + pj.mNearP) * VoSph::kNearNorm);
      x -= dx * d / (r * pi.mM);
      y -= dy * d / (r * pi.mM);
      if (pi.mM == pj.mM) {
        const float s = VoSph::kSurfaceTension / pi.mM * pj.mM * a2 * VoSph::kNorm;
        x += dx * s;
        y += dy * s;
      }
      const float l = (pi.mU - pj.mU) * dx + (pi.mV - pj.mV) * dy;
      if (l > 0.0f) {
        const float q = l / r;
        const float impulse =
            a * (VoSph::kDt * 0.5f) * (VoSph::kLinearViscocity * q + VoSph::kQuadraticViscocity * q * q);
        x -= dx * impulse * VoSph::kDt;
        y -= dy * impulse * VoSph::kDt;
      }
    }
    mRelaxedPos[i] = {x, y};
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
