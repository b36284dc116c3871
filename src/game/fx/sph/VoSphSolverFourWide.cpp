// The solver's pair loops four lanes at a time with SSE2, which every x86-64 CPU has. Each lane does the
// one-by-one loop's operations in its order, so every pair's terms are the same bits; the sums then take
// the lanes one after another, in slot order, as the one-by-one loops add them. A lane that does not
// count adds +0, which leaves a sum that started at +0 as it was.
#include "game/fx/sph/VoSphSolver.h"

#if defined(FROSTWAKE_SPH_FOUR_WIDE)
#include <emmintrin.h>

#include <algorithm>
#include <utility>

namespace frostwake {
namespace {

using F4 = __m128;

F4 Splat(float inValue) { return _mm_set1_ps(inValue); }
F4 Negate(F4 inValue) { return _mm_xor_ps(inValue, Splat(-0.0f)); }
float Lane0(F4 inValue) { return _mm_cvtss_f32(inValue); }
float Lane1(F4 inValue) { return _mm_cvtss_f32(_mm_shuffle_ps(inValue, inValue, 1)); }

// For each mask of four lanes: the set lanes, lowest first (the rest 0), and how many there are.
struct LaneTables {
  alignas(16) int setLanes[16][4] = {};
  int counts[16] = {};
  alignas(16) int firstLanes[5][4] = {};  // masks of the first n lanes
};
constexpr LaneTables MakeLaneTables() {
  LaneTables t;
  for (int mask = 0; mask < 16; ++mask)
    for (int lane = 0; lane < 4; ++lane)
      if (mask & (1 << lane)) t.setLanes[mask][t.counts[mask]++] = lane;
  for (int n = 0; n <= 4; ++n)
    for (int lane = 0; lane < n; ++lane) t.firstLanes[n][lane] = -1;
  return t;
}
constexpr LaneTables kLanes = MakeLaneTables();

F4 FirstLanes(int inCount) {
  return _mm_castsi128_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(kLanes.firstLanes[std::min(inCount, 4)])));
}

// Four slots, read once into registers: the stores below may alias the list as far as the compiler
// knows.
struct FourSlots {
  int s[4];
  explicit FourSlots(const int* inSlots) : s{inSlots[0], inSlots[1], inSlots[2], inSlots[3]} {}
};

// Four slots' records of four floats, turned so that lane l holds slot l's fields.
struct Fields {
  F4 a, b, c, d;
};
Fields Gather(const float* inRecords, const FourSlots& inSlots) {
  Fields f{_mm_loadu_ps(inRecords + 4 * inSlots.s[0]), _mm_loadu_ps(inRecords + 4 * inSlots.s[1]),
           _mm_loadu_ps(inRecords + 4 * inSlots.s[2]), _mm_loadu_ps(inRecords + 4 * inSlots.s[3])};
  _MM_TRANSPOSE4_PS(f.a, f.b, f.c, f.d);
  return f;
}

// Adds (inA[l], inB[l]) to lanes 0 and 1 of ioSums for l = 0..3 in turn.
F4 AddInLaneOrder(F4 ioSums, F4 inA, F4 inB) {
  const F4 first = _mm_unpacklo_ps(inA, inB), second = _mm_unpackhi_ps(inA, inB);
  ioSums = _mm_add_ps(ioSums, first);
  ioSums = _mm_add_ps(ioSums, _mm_movehl_ps(first, first));
  ioSums = _mm_add_ps(ioSums, second);
  return _mm_add_ps(ioSums, _mm_movehl_ps(second, second));
}

// Adds (inA[l], inB[l], inC[l], 0) to the four-float record of slot inSlots[l], lane by lane.
void AddToRecords(float* inRecords, const FourSlots& inSlots, F4 inA, F4 inB, F4 inC) {
  const F4 ab01 = _mm_unpacklo_ps(inA, inB), ab23 = _mm_unpackhi_ps(inA, inB);
  const F4 c01 = _mm_unpacklo_ps(inC, _mm_setzero_ps()), c23 = _mm_unpackhi_ps(inC, _mm_setzero_ps());
  const F4 lanes[4] = {_mm_movelh_ps(ab01, c01), _mm_shuffle_ps(ab01, c01, _MM_SHUFFLE(3, 2, 3, 2)),
                       _mm_movelh_ps(ab23, c23), _mm_shuffle_ps(ab23, c23, _MM_SHUFFLE(3, 2, 3, 2))};
  for (int l = 0; l < 4; ++l) {
    float* at = inRecords + 4 * inSlots.s[l];
    _mm_storeu_ps(at, _mm_add_ps(_mm_loadu_ps(at), lanes[l]));
  }
}

// Adds (inX[l], inY[l]) to the two-float record of slot inSlots[l], lane by lane.
void AddToPairs(float* inRecords, const FourSlots& inSlots, F4 inX, F4 inY) {
  const F4 xy01 = _mm_unpacklo_ps(inX, inY), xy23 = _mm_unpackhi_ps(inX, inY);
  const F4 lanes[4] = {xy01, _mm_movehl_ps(xy01, xy01), xy23, _mm_movehl_ps(xy23, xy23)};
  for (int l = 0; l < 4; ++l) {
    __m64* at = reinterpret_cast<__m64*>(inRecords + 2 * inSlots.s[l]);
    _mm_storel_pi(at, _mm_add_ps(_mm_loadl_pi(_mm_setzero_ps(), at), lanes[l]));
  }
}

}  // namespace

void VoSphSolver::AddUpDensitiesFourWide() {
  // First every slot's later neighbours, four candidates at a time, packed into the pair list. Each
  // read starts at a multiple of four; lanes outside the run do not count.
  int pairs = 0;
  for (int k = 0; k < mCount; ++k) {
    const LaterSlots later = mLater[k];
    const size_t needed =
        static_cast<size_t>(pairs + (later.sameRowEnd - k) + (later.aboveEnd - later.aboveBegin)) + 2 * kSpareSlots;
    if (needed > mPairSlot.size()) ReservePairs(needed);
    // Plain pointers, which the compiler knows no store of ours can change.
    const float *xs = mSlotX.data(), *ys = mSlotY.data();
    int* slots = mPairSlot.data();
    mPairBegin[k] = pairs;
    const F4 xi = Splat(xs[k]), yi = Splat(ys[k]);
    for (const auto& [begin, end] : {std::pair{k + 1, later.sameRowEnd}, std::pair{later.aboveBegin, later.aboveEnd}}) {
      const int last = (end - 1) & ~3;
      int inRun = 0xF << (begin & 3);
      for (int m = begin & ~3; m < end; m += 4) {
        const F4 dx = _mm_sub_ps(_mm_loadu_ps(xs + m), xi), dy = _mm_sub_ps(_mm_loadu_ps(ys + m), yi);
        const F4 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy));
        // Neither on top of each other nor beyond kH; a NaN distance counts, as in the one-by-one test.
        const F4 near = _mm_and_ps(_mm_cmpnlt_ps(d2, Splat(VoSph::kEpsilon2)), _mm_cmpngt_ps(d2, Splat(kH2)));
        if (m == last) inRun &= 0xF >> (last + 4 - end);
        const int mask = _mm_movemask_ps(near) & inRun;
        inRun = 0xF;
        const __m128i set = _mm_load_si128(reinterpret_cast<const __m128i*>(kLanes.setLanes[mask]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(slots + pairs), _mm_add_epi32(_mm_set1_epi32(m), set));
        pairs += kLanes.counts[mask];
      }
    }
  }
  mPairBegin[mCount] = pairs;
  // Reads of four past the last list name slot 0; their lanes add nothing.
  if (mCount > 0) _mm_storeu_si128(reinterpret_cast<__m128i*>(mPairSlot.data() + pairs), _mm_setzero_si128());

  // Then the sums over the list, which also keeps each pair's distance for the relaxation.
  const F4 norm = Splat(VoSph::kNorm), nearNorm = Splat(VoSph::kNearNorm);
  const float* bodies = &mBodies[0].x;
  float* sums = &mSums[0].density;
  const int* slots = mPairSlot.data();
  float* rs = mPairR.data();
  float most = 0.0f;
  for (int k = 0; k < mCount; ++k) {
    const F4 xi = Splat(bodies[4 * k]), yi = Splat(bodies[4 * k + 1]), mi = Splat(bodies[4 * k + 2]);
    const int first = mPairBegin[k], end = mPairBegin[k + 1];
    F4 own = _mm_setzero_ps();  // density, near density
    for (int n = first; n < end; n += 4) {
      const F4 live = FirstLanes(end - n);
      const FourSlots at(slots + n);
      const Fields bj = Gather(bodies, at);
      const F4 dx = _mm_sub_ps(bj.a, xi), dy = _mm_sub_ps(bj.b, yi);
      const F4 r = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)));
      _mm_storeu_ps(rs + n, r);
      const F4 a = _mm_sub_ps(Splat(1.0f), _mm_div_ps(r, Splat(VoSph::kH)));
      const F4 a3 = _mm_mul_ps(_mm_mul_ps(a, a), a), a4 = _mm_mul_ps(a3, a);
      own = AddInLaneOrder(own, _mm_and_ps(live, _mm_mul_ps(_mm_mul_ps(bj.c, a3), norm)),
                           _mm_and_ps(live, _mm_mul_ps(_mm_mul_ps(bj.c, a4), nearNorm)));
      AddToRecords(sums, at, _mm_and_ps(live, _mm_mul_ps(_mm_mul_ps(mi, a3), norm)),
                   _mm_and_ps(live, _mm_mul_ps(_mm_mul_ps(mi, a4), nearNorm)), _mm_and_ps(live, Splat(1.0f)));
    }
    Sums& s = mSums[k];
    s.density += Lane0(own);
    s.nearDensity += Lane1(own);
    s.neighbours += static_cast<float>(end - first);
    most = std::max(most, s.neighbours);
  }
  mMostNeighbours = static_cast<int>(most);
}

void VoSphSolver::RelaxFourWide() {
  const F4 one = Splat(1.0f), norm = Splat(VoSph::kNorm), nearNorm = Splat(VoSph::kNearNorm);
  // Plain pointers, which the compiler knows no store of ours can change.
  const float *bodies = &mBodies[0].x, *flows = &mFlows[0].u;
  float* moves = &mMove[0].x;
  const int* slots = mPairSlot.data();
  const float* rs = mPairR.data();
  for (int k = 0; k < mCount; ++k) {
    const Body bk = mBodies[k];
    const Flow fk = mFlows[k];
    const F4 xi = Splat(bk.x), yi = Splat(bk.y), mi = Splat(bk.m), invMi = Splat(bk.invM);
    const F4 ui = Splat(fk.u), vi = Splat(fk.v), pi = Splat(fk.p), nearPi = Splat(fk.nearP);
    const F4 tensionI = Splat(VoSph::kSurfaceTension * bk.invM);
    F4 move = _mm_setr_ps(mMove[k].x, mMove[k].y, 0.0f, 0.0f);
    const int end = mPairBegin[k + 1];
    for (int n = mPairBegin[k]; n < end; n += 4) {
      const F4 live = FirstLanes(end - n);
      const FourSlots at(slots + n);
      const Fields bj = Gather(bodies, at), fj = Gather(flows, at);
      const F4 r = _mm_loadu_ps(rs + n);
      const F4 invR = _mm_div_ps(one, r);
      const F4 dx = _mm_sub_ps(bj.a, xi), dy = _mm_sub_ps(bj.b, yi);
      const F4 a = _mm_sub_ps(one, _mm_mul_ps(r, Splat(kInvH)));
      const F4 a2 = _mm_mul_ps(a, a);
      const F4 pressure = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(a2, _mm_add_ps(pi, fj.c)), norm),
                                     _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(a2, a), _mm_add_ps(nearPi, fj.d)), nearNorm));
      const F4 pull = _mm_mul_ps(Negate(_mm_mul_ps(Splat(kPressureScale), pressure)), invR);
      const F4 l = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(ui, fj.a), dx), _mm_mul_ps(_mm_sub_ps(vi, fj.b), dy));
      const F4 q = _mm_mul_ps(l, invR);
      const F4 viscosity =
          _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(a, Splat(kViscosityScale)),
                                _mm_add_ps(_mm_mul_ps(Splat(VoSph::kLinearViscocity), q),
                                           _mm_mul_ps(_mm_mul_ps(Splat(VoSph::kQuadraticViscocity), q), q))),
                     Splat(VoSph::kDt));
      const F4 closing = _mm_and_ps(_mm_cmpgt_ps(l, _mm_setzero_ps()), viscosity);
      const F4 sameMass = _mm_cmpeq_ps(mi, bj.c);
      // along - (-tension) is along + tension, and a lane without tension subtracts +0, which keeps -0.
      const F4 tensionK = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(tensionI, bj.c), a2), norm);
      const F4 alongK =
          _mm_sub_ps(_mm_sub_ps(_mm_mul_ps(pull, invMi), _mm_and_ps(sameMass, Negate(tensionK))), closing);
      const F4 tensionJ =
          _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(_mm_mul_ps(Splat(VoSph::kSurfaceTension), bj.d), mi), a2), norm);
      const F4 alongJ = _mm_sub_ps(_mm_sub_ps(_mm_mul_ps(pull, bj.d), _mm_and_ps(sameMass, Negate(tensionJ))), closing);
      move = AddInLaneOrder(move, _mm_and_ps(live, _mm_mul_ps(dx, alongK)), _mm_and_ps(live, _mm_mul_ps(dy, alongK)));
      AddToPairs(moves, at, _mm_and_ps(live, _mm_mul_ps(_mm_sub_ps(xi, bj.a), alongJ)),
                 _mm_and_ps(live, _mm_mul_ps(_mm_sub_ps(yi, bj.b), alongJ)));
    }
    VoSphParticle& p = mParticles[mCellOrder[k]];
    const fw::Vector2 prev = mPrevPos[mCellOrder[k]];
    p.mX = bk.x + Lane0(move);
    p.mY = bk.y + Lane1(move);
    p.mU = (p.mX - prev.x) / VoSph::kDt;
    p.mV = (p.mY - prev.y) / VoSph::kDt;
  }
}

}  // namespace frostwake
#endif
