#include "game/fx/sph/VoSphSolver.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace frostwake {
using fw::Vector2;
namespace {

// A particle thrown far away must not make the grid huge: past this many cells a side, far cells
// merge into the edge ones (still correct, as every pair's distance is checked).
constexpr int kMaxGridSide = 512;
// Four-wide reads start at a multiple of four below a run and may end up to three slots past it.
constexpr size_t kSlotPadding = 4;

constexpr float kH2 = VoSph::kH * VoSph::kH;
constexpr float kInvH = 1.0f / VoSph::kH;

int CellCoordinate(float inOffset, int inSide) {
  float c = inOffset / VoSph::kH;
  if (!(c >= 0.0f)) return 0;  // also NaN
  if (c >= static_cast<float>(inSide - 1)) return inSide - 1;
  return static_cast<int>(c);
}

// Slots [begin, end) in grid order.
struct Run {
  int begin, end;
};

#if defined(__SSE2__)
// Four neighbours at a time. Every lane does the scalar formula's operations in the scalar order, so
// each pair's terms are bit for bit the scalar ones; the sums then take them lane by lane, in slot
// order, as the scalar loop adds them. A lane that does not count adds +0, which leaves a sum that
// started at +0 unchanged.
using F4 = __m128;

F4 Splat(float inValue) { return _mm_set1_ps(inValue); }
F4 Load(const std::vector<float>& inArray, int inAt) { return _mm_loadu_ps(inArray.data() + inAt); }
void AddTo(std::vector<float>& inArray, int inAt, F4 inValue) {
  float* at = inArray.data() + inAt;
  _mm_storeu_ps(at, _mm_add_ps(_mm_loadu_ps(at), inValue));
}
F4 Negate(F4 inValue) { return _mm_xor_ps(inValue, Splat(-0.0f)); }

// The lanes of a batch that lie inside the run, and are neither on top of the particle nor beyond kH
// (NaN distances count, as in the scalar test).
F4 PairLanes(Run inRun, int inFirst, F4 inD2) {
  const __m128i lane = _mm_add_epi32(_mm_set1_epi32(inFirst), _mm_setr_epi32(0, 1, 2, 3));
  const __m128i inside = _mm_and_si128(_mm_cmpgt_epi32(lane, _mm_set1_epi32(inRun.begin - 1)),
                                       _mm_cmplt_epi32(lane, _mm_set1_epi32(inRun.end)));
  const F4 near = _mm_and_ps(_mm_cmpnlt_ps(inD2, Splat(VoSph::kEpsilon2)), _mm_cmpngt_ps(inD2, Splat(kH2)));
  return _mm_and_ps(_mm_castsi128_ps(inside), near);
}

// Adds (inA[l], inB[l]) to lanes 0 and 1 of ioSums for l = 0..3 in turn.
F4 AddInLaneOrder(F4 ioSums, F4 inA, F4 inB) {
  const F4 first = _mm_unpacklo_ps(inA, inB), second = _mm_unpackhi_ps(inA, inB);
  ioSums = _mm_add_ps(ioSums, first);
  ioSums = _mm_add_ps(ioSums, _mm_movehl_ps(first, first));
  ioSums = _mm_add_ps(ioSums, second);
  return _mm_add_ps(ioSums, _mm_movehl_ps(second, second));
}

// The lowest inKeep of the set lanes of inLanes, as a lane mask.
F4 FirstLanes(int inLanes, int inKeep) {
  int kept = 0;
  for (int l = 0; l < 4 && inKeep > 0; ++l)
    if (inLanes & (1 << l)) kept |= 1 << l, --inKeep;
  return _mm_castsi128_ps(_mm_setr_epi32(kept & 1 ? -1 : 0, kept & 2 ? -1 : 0, kept & 4 ? -1 : 0, kept & 8 ? -1 : 0));
}

int LaneCount(int inLanes) { return __builtin_popcount(static_cast<unsigned>(inLanes)); }
#endif

}  // namespace

VoSphSolver::VoSphSolver(int inCapacity) {
  const size_t capacity = static_cast<size_t>(std::max(0, inCapacity));
  mParticles.resize(capacity);
  mPrevPos.resize(capacity);
  mCellOf.resize(capacity);
  mCellOrder.resize(capacity);
  mSlotOf.resize(capacity);
  const size_t slots = capacity + kSlotPadding;
  for (std::vector<float>* a : {&mSlots.x, &mSlots.y, &mSlots.u, &mSlots.v, &mSlots.m, &mSlots.invM, &mSlots.p,
                                &mSlots.nearP, &mSlots.density, &mSlots.nearDensity, &mSlots.moveX, &mSlots.moveY})
    a->resize(slots);
  mSlots.listed.resize(slots);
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
  Slots& s = mSlots;
  for (int k = 0; k < mCount; ++k) {
    const int i = mCellOrder[k];
    const VoSphParticle& p = mParticles[i];
    s.x[k] = p.mX;
    s.y[k] = p.mY;
    s.u[k] = p.mU;
    s.v[k] = p.mV;
    s.m[k] = p.mM;
    s.invM[k] = 1.0f / p.mM;
    s.density[k] = s.nearDensity[k] = 0.0f;
    s.moveX[k] = s.moveY[k] = 0.0f;
    s.listed[k] = 0;
    mSlotOf[i] = k;
  }
}

template <class Visit>
void VoSphSolver::ForEachSlotAndItsLaterNeighbours(Visit&& inVisit) const {
  const int w = mGridWidth;
  for (int cy = 0; cy < mGridHeight; ++cy)
    for (int cx = 0; cx < w; ++cx) {
      const int cell = cy * w + cx;
      const int begin = mCellStart[cell], end = mCellStart[cell + 1];
      if (begin == end) continue;
      const int x0 = std::max(0, cx - 1), x1 = std::min(w - 1, cx + 1);
      const int rowEnd = mCellStart[cy * w + x1 + 1];
      Run above{0, 0};
      if (cy + 1 < mGridHeight) above = {mCellStart[(cy + 1) * w + x0], mCellStart[(cy + 1) * w + x1 + 1]};
      for (int k = begin; k < end; ++k) inVisit(k, Run{k + 1, rowEnd}, above);
    }
}

void VoSphSolver::ComputeDensities() {
  BuildGrid();
  SortIntoSlots();
  // Each pair once, both sides taking their share: the lower slot adds up its later neighbours'
  // shares itself and leaves its own share in theirs. So a slot's sum is its earlier neighbours' shares
  // (added as they came) plus the sum of its later ones.
  Slots& s = mSlots;
  ForEachSlotAndItsLaterNeighbours([&](int k, Run inSameRow, Run inAbove) {
    const float xk = s.x[k], yk = s.y[k], mk = s.m[k];
#if defined(__SSE2__)
    const F4 xi = Splat(xk), yi = Splat(yk), mi = Splat(mk);
    F4 sums = _mm_setzero_ps();  // density, near density
    for (const Run run : {inSameRow, inAbove})
      for (int m = run.begin & ~3; m < run.end; m += 4) {
        const F4 dx = _mm_sub_ps(Load(s.x, m), xi), dy = _mm_sub_ps(Load(s.y, m), yi);
        const F4 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy));
        const F4 pair = PairLanes(run, m, d2);
        if (_mm_movemask_ps(pair) == 0) continue;
        const F4 r = _mm_sqrt_ps(d2);
        const F4 a = _mm_sub_ps(Splat(1.0f), _mm_div_ps(r, Splat(VoSph::kH)));
        const F4 a3 = _mm_mul_ps(_mm_mul_ps(a, a), a), a4 = _mm_mul_ps(a3, a);
        const F4 mj = Load(s.m, m);
        const F4 norm = Splat(VoSph::kNorm), nearNorm = Splat(VoSph::kNearNorm);
        AddTo(s.density, m, _mm_and_ps(pair, _mm_mul_ps(_mm_mul_ps(mi, a3), norm)));
        AddTo(s.nearDensity, m, _mm_and_ps(pair, _mm_mul_ps(_mm_mul_ps(mi, a4), nearNorm)));
        sums = AddInLaneOrder(sums, _mm_and_ps(pair, _mm_mul_ps(_mm_mul_ps(mj, a3), norm)),
                              _mm_and_ps(pair, _mm_mul_ps(_mm_mul_ps(mj, a4), nearNorm)));
      }
    s.density[k] += _mm_cvtss_f32(sums);
    s.nearDensity[k] += _mm_cvtss_f32(_mm_shuffle_ps(sums, sums, 1));
#else
    float density = 0.0f, nearDensity = 0.0f;
    for (const Run run : {inSameRow, inAbove})
      for (int m = run.begin; m < run.end; ++m) {
        const float dx = s.x[m] - xk, dy = s.y[m] - yk;
        const float d2 = dx * dx + dy * dy;
        if (d2 < VoSph::kEpsilon2 || d2 > kH2) continue;
        const float r = std::sqrt(d2);
        const float a = 1.0f - r / VoSph::kH;
        const float a3 = a * a * a, a4 = a3 * a;
        density += s.m[m] * a3 * VoSph::kNorm;
        nearDensity += s.m[m] * a4 * VoSph::kNearNorm;
        s.density[m] += mk * a3 * VoSph::kNorm;
        s.nearDensity[m] += mk * a4 * VoSph::kNearNorm;
      }
    s.density[k] += density;
    s.nearDensity[k] += nearDensity;
#endif
  });
  for (int k = 0; k < mCount; ++k) {
    VoSphParticle& p = mParticles[mCellOrder[k]];
    p.mDensity = s.density[k];
    p.mNearDensity = s.nearDensity[k];
    p.mP = VoSph::kStiffness * (p.mDensity - VoSph::kRestDensity * p.mM);
    p.mNearP = VoSph::kNearStiffness * p.mNearDensity;
    s.p[k] = p.mP;
    s.nearP[k] = p.mNearP;
  }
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
      const float dx = mSlots.x[m] - mSlots.x[k], dy = mSlots.y[m] - mSlots.y[k];
      const float d2 = dx * dx + dy * dy;
      if (m == k || d2 < VoSph::kEpsilon2 || d2 > kH2) continue;
      list.particles[list.count] = mCellOrder[m];
      list.r[list.count] = std::sqrt(d2);
      if (++list.count == VoSph::kMaxNeighbourCount) return list;
    }
  return list;
}

void VoSphSolver::Relax() {
  // Relaxing straight after ComputeDensities: the slots still hold this step's state. A particle
  // works with its first kMaxNeighbourCount neighbours in slot order (the rest still counted in its
  // density); as in ComputeDensities each pair is met once, by its lower slot, which takes its own
  // share if it has room and leaves the other's in that one's displacement if that has room.
  Slots& s = mSlots;
  constexpr float kPressureScale = VoSph::kDt2 * 0.5f;
  constexpr float kViscosityScale = VoSph::kDt * 0.5f;
  ForEachSlotAndItsLaterNeighbours([&](int k, Run inSameRow, Run inAbove) {
    const float xk = s.x[k], yk = s.y[k], uk = s.u[k], vk = s.v[k], mk = s.m[k], invMk = s.invM[k];
    const float pk = s.p[k], nearPk = s.nearP[k];
    int listedK = s.listed[k];
#if defined(__SSE2__)
    const F4 xi = Splat(xk), yi = Splat(yk), ui = Splat(uk), vi = Splat(vk), mi = Splat(mk), invMi = Splat(invMk);
    const F4 pi = Splat(pk), nearPi = Splat(nearPk), tensionI = Splat(VoSph::kSurfaceTension * invMk);
    const F4 one = Splat(1.0f), norm = Splat(VoSph::kNorm);
    F4 move = _mm_setr_ps(s.moveX[k], s.moveY[k], 0.0f, 0.0f);
    for (const Run run : {inSameRow, inAbove})
      for (int m = run.begin & ~3; m < run.end; m += 4) {
        const F4 xj = Load(s.x, m), yj = Load(s.y, m);
        const F4 dx = _mm_sub_ps(xj, xi), dy = _mm_sub_ps(yj, yi);
        const F4 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy));
        const F4 pair = PairLanes(run, m, d2);
        const int lanes = _mm_movemask_ps(pair);
        if (lanes == 0) continue;
        // Which sides have room left in their lists.
        __m128i* listedJ = reinterpret_cast<__m128i*>(s.listed.data() + m);
        const __m128i roomJ = _mm_cmplt_epi32(_mm_loadu_si128(listedJ), _mm_set1_epi32(VoSph::kMaxNeighbourCount));
        const F4 takeJ = _mm_and_ps(pair, _mm_castsi128_ps(roomJ));
        _mm_storeu_si128(listedJ, _mm_sub_epi32(_mm_loadu_si128(listedJ), _mm_castps_si128(takeJ)));
        F4 takeK = pair;
        if (listedK + LaneCount(lanes) > VoSph::kMaxNeighbourCount)
          takeK = FirstLanes(lanes, VoSph::kMaxNeighbourCount - listedK);
        listedK = std::min(listedK + LaneCount(lanes), VoSph::kMaxNeighbourCount);

        const F4 r = _mm_sqrt_ps(d2);
        const F4 invR = _mm_div_ps(one, r);
        const F4 a = _mm_sub_ps(one, _mm_mul_ps(r, Splat(kInvH)));
        const F4 a2 = _mm_mul_ps(a, a);
        const F4 mj = Load(s.m, m), invMj = Load(s.invM, m);
        const F4 pressure = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(a2, _mm_add_ps(pi, Load(s.p, m))), norm),
                                       _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(a2, a), _mm_add_ps(nearPi, Load(s.nearP, m))),
                                                  Splat(VoSph::kNearNorm)));
        const F4 pull = _mm_mul_ps(Negate(_mm_mul_ps(Splat(kPressureScale), pressure)), invR);
        const F4 l = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(ui, Load(s.u, m)), dx), _mm_mul_ps(_mm_sub_ps(vi, Load(s.v, m)), dy));
        const F4 q = _mm_mul_ps(l, invR);
        const F4 viscosity = _mm_mul_ps(
            _mm_mul_ps(_mm_mul_ps(a, Splat(kViscosityScale)),
                       _mm_add_ps(_mm_mul_ps(Splat(VoSph::kLinearViscocity), q),
                                  _mm_mul_ps(_mm_mul_ps(Splat(VoSph::kQuadraticViscocity), q), q))),
            Splat(VoSph::kDt));
        const F4 closing = _mm_and_ps(_mm_cmpgt_ps(l, _mm_setzero_ps()), viscosity);
        const F4 sameMass = _mm_cmpeq_ps(mi, mj);
        // along - (-tension) is along + tension; a lane without tension subtracts +0, which keeps even -0.
        const F4 tensionK = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(tensionI, mj), a2), norm);
        const F4 alongK = _mm_sub_ps(
            _mm_sub_ps(_mm_mul_ps(pull, invMi), _mm_and_ps(sameMass, Negate(tensionK))), closing);
        const F4 tensionJ =
            _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(_mm_mul_ps(Splat(VoSph::kSurfaceTension), invMj), mi), a2), norm);
        const F4 alongJ = _mm_sub_ps(
            _mm_sub_ps(_mm_mul_ps(pull, invMj), _mm_and_ps(sameMass, Negate(tensionJ))), closing);
        move = AddInLaneOrder(move, _mm_and_ps(takeK, _mm_mul_ps(dx, alongK)), _mm_and_ps(takeK, _mm_mul_ps(dy, alongK)));
        AddTo(s.moveX, m, _mm_and_ps(takeJ, _mm_mul_ps(_mm_sub_ps(xi, xj), alongJ)));
        AddTo(s.moveY, m, _mm_and_ps(takeJ, _mm_mul_ps(_mm_sub_ps(yi, yj), alongJ)));
      }
    const float moveX = _mm_cvtss_f32(move), moveY = _mm_cvtss_f32(_mm_shuffle_ps(move, move, 1));
#else
    float moveX = s.moveX[k], moveY = s.moveY[k];
    for (const Run run : {inSameRow, inAbove})
      for (int m = run.begin; m < run.end; ++m) {
        const float dx = s.x[m] - xk, dy = s.y[m] - yk;
        const float d2 = dx * dx + dy * dy;
        if (d2 < VoSph::kEpsilon2 || d2 > kH2) continue;
        const bool takeK = listedK < VoSph::kMaxNeighbourCount, takeJ = s.listed[m] < VoSph::kMaxNeighbourCount;
        listedK += takeK;
        s.listed[m] += takeJ;
        if (!takeK && !takeJ) continue;
        const float r = std::sqrt(d2);
        const float invR = 1.0f / r;
        const float a = 1.0f - r * kInvH;
        const float a2 = a * a;
        const float d = kPressureScale * (a2 * (pk + s.p[m]) * VoSph::kNorm +
                                          a2 * a * (nearPk + s.nearP[m]) * VoSph::kNearNorm);
        // Pressure pushes apart (or, below the rest density, pulls together).
        const float pull = -d * invR;
        const float l = (uk - s.u[m]) * dx + (vk - s.v[m]) * dy;
        const float q = l * invR;
        const float viscosity =
            a * kViscosityScale * (VoSph::kLinearViscocity * q + VoSph::kQuadraticViscocity * q * q) * VoSph::kDt;
        // Surface tension only between particles of equal mass, viscosity only while they close in.
        const auto along = [&](float inInvM, float inOtherM) {
          float result = pull * inInvM;
          if (mk == s.m[m]) result += VoSph::kSurfaceTension * inInvM * inOtherM * a2 * VoSph::kNorm;
          if (l > 0.0f) result -= viscosity;
          return result;
        };
        if (takeK) {
          const float alongK = along(invMk, s.m[m]);
          moveX += dx * alongK;
          moveY += dy * alongK;
        }
        if (takeJ) {
          const float alongJ = along(s.invM[m], mk);
          s.moveX[m] += (xk - s.x[m]) * alongJ;
          s.moveY[m] += (yk - s.y[m]) * alongJ;
        }
      }
#endif
    VoSphParticle& p = mParticles[mCellOrder[k]];
    const Vector2 prev = mPrevPos[mCellOrder[k]];
    p.mX = xk + moveX;
    p.mY = yk + moveY;
    p.mU = (p.mX - prev.x) / VoSph::kDt;
    p.mV = (p.mY - prev.y) / VoSph::kDt;
  });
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
