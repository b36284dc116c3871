/*
 * Turns a triangle mesh whose texture coordinates form a grid into a smooth surface that can be
 * sampled by (u, v). Init copies the mesh, pairs triangles into quads, orders the quads into
 * strips along v and has BuildLookup store search tables and a ready patch for each quad in a
 * strip. Position queries find their quad and blend its four Catmull-Rom edge curves in
 * LocalSurfacePointOn, in local space; mPlacement then takes the result to world space. Queries
 * read what the last Init left, so a mesh edit shows only after another Init or RefreshFromMesh.
 */
#include "game/track/VoMeshSmoothCollider.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <unordered_map>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Assert.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Transform.h"

namespace frostwake {

using namespace fw;

namespace {

// Double-precision points for the surface evaluation.
using D3 = VoMeshSmoothCollider::PointD;
D3 operator+(const D3& a, const D3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 operator-(const D3& a, const D3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 operator*(const D3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
// Clamps t to 0..1, unlike CatmullRomAt, so a parameter outside the quad stops at the quad's edge
// here while the curves run on.
D3 LerpD(const D3& a, const D3& b, double t) {
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return a + (b - a) * t;
}

// Uniform Catmull-Rom between p1 and p2, t not clamped: its cubic's coefficients, made once a quad,
// then the point at t.
void CatmullRomCoefficients(const D3& p0, const D3& p1, const D3& p2, const D3& p3, D3 outCoefficients[3]) {
  // On one axis, p0 = 0, p1 = 0, p2 = 1, p3 = 1 gives the coefficients -1, 1.5 and 0.5. At t = 0.5
  // that makes -0.125 + 0.375 + 0.25 = 0.5, and at t = 1 it makes 1, which is p2.
  outCoefficients[0] = p0 * -0.5 + p1 * 1.5 - p2 * 1.5 + p3 * 0.5;
  outCoefficients[1] = p0 - p1 * 2.5 + p2 * 2.0 - p3 * 0.5;
  outCoefficients[2] = p0 * -0.5 + p2 * 0.5;
}
// p1 is the cubic's constant term and is not stored with the coefficients, so it must be the same
// p1 they were made from. At t = 0 the result is exactly p1.
D3 CatmullRomAt(const D3 inCoefficients[3], const D3& p1, double t) {
  return inCoefficients[0] * (t * t * t) + inCoefficients[1] * (t * t) + inCoefficients[2] * t + p1;
}

// Groups values that lie within the tolerance of each other into levels, so that texture coordinates
// can be compared as integers. Returns each value's level; outLevelValue gets each level's value, taken
// from its earliest occurrence.
std::vector<int> MakeLevels(const std::vector<float>& inValues, float inTolerance, std::vector<float>& outLevelValue) {
  const int n = static_cast<int>(inValues.size());
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  // Sorting indices instead of values keeps the link back to each vertex, and the levels come out
  // numbered in ascending order of value, which the strip order in Init relies on.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return inValues[a] < inValues[b]; });
  std::vector<int> level(n, 0);
  outLevelValue.clear();
  int current = -1;
  float start = 0.0f;
  int earliest = 0;
  for (int k = 0; k < n; ++k) {
    int i = order[k];
    // The distance is measured from the level's first value, not from the previous one, so a long
    // run of closely spaced values cannot chain into one level. With a tolerance of 0.01, the
    // values 0.5, 0.0, 0.505 get the levels 1, 0, 1 and the level values 0.0 and 0.5.
    if (current < 0 || !(inValues[i] - start < inTolerance)) {
      ++current;
      start = inValues[i];
      earliest = i;
      outLevelValue.push_back(inValues[i]);
    } else if (i < earliest) {
      earliest = i;
      outLevelValue[current] = inValues[i];
    }
    level[i] = current;
  }
  return level;
}

// The distinct levels of a triangle's three corners, ascending, padded with -1.
using LevelSet = std::array<int, 3>;
// Sorting first puts duplicates side by side and gives equal sets one form, so they compare and
// hash alike whatever the corner order. Levels 4, 2, 4 become {2, 4, -1}.
LevelSet MakeSet(int a, int b, int c) {
  std::array<int, 3> s{a, b, c};
  std::sort(s.begin(), s.end());
  LevelSet out{-1, -1, -1};
  int n = 0;
  for (int i = 0; i < 3; ++i)
    if (i == 0 || s[i] != s[i - 1]) out[n++] = s[i];
  return out;
}
// Relies on the padding standing at the end and on real levels being 0 or more.
int SetSize(const LevelSet& s) { return s[2] >= 0 ? 3 : (s[1] >= 0 ? 2 : 1); }

struct SetKey {
  LevelSet u, v;
  bool operator==(const SetKey& o) const { return u == o.u && v == o.v; }
};
struct SetKeyHash {
  // Adding 1 turns the padding -1 into 0 before the cast to unsigned. Both sets are hashed in
  // order, in line with operator==, so equal keys land in the same bucket.
  size_t operator()(const SetKey& k) const {
    uint64_t h = 1469598103934665603ull;
    for (int x : k.u) h = (h ^ static_cast<uint64_t>(x + 1)) * 1099511628211ull;
    for (int x : k.v) h = (h ^ static_cast<uint64_t>(x + 1)) * 1099511628211ull;
    return static_cast<size_t>(h);
  }
};

// Every non-empty subset of a level set, each ascending and padded like MakeSet.
int Subsets(const LevelSet& s, std::array<LevelSet, 7>& out) {
  // Each bit of mask keeps or drops one level, and starting at 1 leaves out the empty set. {2, 4,
  // -1} gives {2}, {4} and {2, 4}; three levels give the full 7. Entries of out past the returned
  // count still hold older values and must not be read.
  const int n = SetSize(s);
  int count = 0;
  for (int mask = 1; mask < (1 << n); ++mask) {
    LevelSet sub{-1, -1, -1};
    int m = 0;
    for (int i = 0; i < n; ++i)
      if (mask & (1 << i)) sub[m++] = s[i];
    out[count++] = sub;
  }
  return count;
}

}  // namespace

// An index outside the array reads as the origin, so a corner index that names no vertex cannot
// read past the vertices. UVOf does the same for texture coordinates.
Vector3 VoMeshSmoothCollider::LocalVert(int inIndex) const {
  return inIndex >= 0 && inIndex < static_cast<int>(mVerts.size()) ? mVerts[inIndex] : Vector3::zero();
}

Vector2 VoMeshSmoothCollider::UVOf(int inIndex) const {
  return inIndex >= 0 && inIndex < static_cast<int>(mUVs.size()) ? mUVs[inIndex] : Vector2::zero();
}

// Without a mesh filter or a mesh this leaves the previous grid in place and raises no event.
void VoMeshSmoothCollider::Init() {
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return;
  Init(*filter->mesh);
}

// Rebuilds everything from scratch in a fixed order: levels, quads, strips, lookup tables, centre
// length, check, event. Each stage reads the results of the ones before it.
void VoMeshSmoothCollider::Init(const Mesh& inMesh) {
  // With no game object the placement is null, and the queries then return local positions as
  // world positions.
  mPlacement = gameObject() ? &transform() : nullptr;
  mVerts = inMesh.vertices;
  mUVs = inMesh.uv;
  // Gives each vertex a coordinate even if the mesh has fewer, since the loops below index both
  // arrays with the same vertex number.
  mUVs.resize(mVerts.size(), Vector2::zero());
  mQuads.clear();
  mQuadStrips.clear();

  const int vertCount = static_cast<int>(mVerts.size());
  const int triCount = inMesh.triangleCount();
  std::vector<float> us(vertCount), vs(vertCount);
  for (int i = 0; i < vertCount; ++i) {
    us[i] = mUVs[i].x;
    vs[i] = mUVs[i].y;
  }
  std::vector<float> uLevelValue, vLevelValue;
  const std::vector<int> uLevel = MakeLevels(us, kTolerance, uLevelValue);
  const std::vector<int> vLevel = MakeLevels(vs, kTolerance, vLevelValue);

  // A triangle b may pair with a when each of b's corners has a u and a v among a's: b's level sets are
  // subsets of a's. Triangles are filed by their level sets, so a's partners are found by looking up
  // the few subsets of its own sets instead of testing every other triangle.
  std::vector<SetKey> keys(triCount);
  std::vector<uint8_t> isValid(triCount, 0);
  // Only the first two triangles of each key matter: the first one that is not a itself.
  struct FirstTwo {
    int first = -1, second = -1;
  };
  std::unordered_map<SetKey, FirstTwo, SetKeyHash> byKey;
  byKey.reserve(static_cast<size_t>(triCount));
  for (int t = 0; t < triCount; ++t) {
    const int* c = &inMesh.triangles[static_cast<size_t>(t) * 3];
    // A triangle that names a vertex outside the mesh is left out of the table and stays marked
    // invalid, so it can neither look for a partner nor be found as one.
    if (c[0] < 0 || c[1] < 0 || c[2] < 0 || c[0] >= vertCount || c[1] >= vertCount || c[2] >= vertCount) continue;
    isValid[t] = 1;
    keys[t] =
        SetKey{MakeSet(uLevel[c[0]], uLevel[c[1]], uLevel[c[2]]), MakeSet(vLevel[c[0]], vLevel[c[1]], vLevel[c[2]])};
    FirstTwo& slot = byKey[keys[t]];
    if (slot.first < 0)
      slot.first = t;
    else if (slot.second < 0)
      slot.second = t;
  }

  std::vector<uint8_t> inQuad(triCount, 0);
  std::array<LevelSet, 7> uSubs, vSubs;
  for (int a = 0; a < triCount; ++a) {
    if (inQuad[a] || !isValid[a]) continue;
    // A triangle with corners (0,0), (0,1), (1,1) has two u levels and two v levels, so 3 * 3 = 9
    // lookups cover its possible partners. The other half of the square, (0,0), (1,1), (1,0), has
    // the same key and is found by the full pair of sets.
    const int nu = Subsets(keys[a].u, uSubs);
    const int nv = Subsets(keys[a].v, vSubs);
    int b = -1;
    for (int iu = 0; iu < nu; ++iu) {
      for (int iv = 0; iv < nv; ++iv) {
        auto found = byKey.find(SetKey{uSubs[iu], vSubs[iv]});
        if (found == byKey.end()) continue;
        // A triangle's own key is among its subsets, so the search meets the triangle itself; the
        // second entry of the slot then stands in. Over all keys the lowest triangle number wins,
        // which makes the pairing independent of the hash table's order.
        const int candidate = found->second.first != a ? found->second.first : found->second.second;
        if (candidate >= 0 && (b < 0 || candidate < b)) b = candidate;
      }
    }
    if (b < 0) continue;
    // Marking b as well makes the outer loop skip it later, so the same pair does not come out as
    // a second quad.
    inQuad[a] = inQuad[b] = 1;

    const int* ca = &inMesh.triangles[static_cast<size_t>(a) * 3];
    const int* cb = &inMesh.triangles[static_cast<size_t>(b) * 3];
    // The extents of a alone are enough, because b was chosen so that its corners use only u and v
    // levels found in a.
    float uMin = us[ca[0]], uMax = us[ca[0]], vMin = vs[ca[0]], vMax = vs[ca[0]];
    for (int k = 1; k < 3; ++k) {
      uMin = Mathf::Min(uMin, us[ca[k]]);
      uMax = Mathf::Max(uMax, us[ca[k]]);
      vMin = Mathf::Min(vMin, vs[ca[k]]);
      vMax = Mathf::Max(vMax, vs[ca[k]]);
    }
    Quad q;
    q.mTriangleIndex0 = a;
    q.mTriangleIndex1 = b;
    const int corners[6] = {ca[0], ca[1], ca[2], cb[0], cb[1], cb[2]};
    // Left and right are the smallest and largest u, back and front the smallest and largest v.
    // Where both triangles have a vertex at the same corner, the later one in the list, from b, is
    // kept; the two may be separate vertices with equal coordinates.
    for (int corner : corners) {
      const bool left = GetIsEqual(us[corner], uMin, kTolerance);
      const bool right = GetIsEqual(us[corner], uMax, kTolerance);
      const bool front = GetIsEqual(vs[corner], vMax, kTolerance);
      const bool back = GetIsEqual(vs[corner], vMin, kTolerance);
      if (left && front) q.mFrontLeftVertIndex = corner;
      if (right && front) q.mFrontRightVertIndex = corner;
      if (left && back) q.mBackLeftVertIndex = corner;
      if (right && back) q.mBackRightVertIndex = corner;
    }
    mQuads.push_back(q);
  }

  // One strip per distinct v but the smallest, back to front; quads filed by their front v, then put
  // in order of u (a stable sort keeps equal u in quad order).
  const int levels = static_cast<int>(vLevelValue.size());
  // Levels 0, 0.5 and 1 in v give two strips, with fronts at 0.5 and 1. Level 0 is skipped because
  // the lowest v can only be the back of a row.
  std::vector<std::vector<int>> byFront(levels);
  for (int i = 0; i < static_cast<int>(mQuads.size()); ++i) byFront[vLevel[mQuads[i].mFrontLeftVertIndex]].push_back(i);
  for (int level = 1; level < levels; ++level) {
    QuadStrip strip;
    strip.mQuadIndexes = std::move(byFront[level]);
    std::stable_sort(strip.mQuadIndexes.begin(), strip.mQuadIndexes.end(), [&](int x, int y) {
      return us[mQuads[x].mFrontLeftVertIndex] < us[mQuads[y].mFrontLeftVertIndex];
    });
    mQuadStrips.push_back(std::move(strip));
  }

  // Has to run after the strips are complete and before the first sample below, which already
  // searches the new tables and reads the new patches.
  BuildLookup();

  // Sums 100 straight chords along u = 0.5 in world space, so the object's scale counts. The
  // length belongs to the transform as it is now; scaling the object later does not change it
  // until the next Init.
  mCenterLineDis = 0.0f;
  if (!mQuadStrips.empty()) {
    Matrix4x4 toWorld = mPlacement ? mPlacement->localToWorldMatrix() : Matrix4x4::identity();
    Vector3 prev = toWorld.MultiplyPoint3x4(GetLocalSurfacePos(0.5f, 0.0f));
    for (int k = 1; k <= 100; ++k) {
      Vector3 p = toWorld.MultiplyPoint3x4(GetLocalSurfacePos(0.5f, static_cast<float>(k) * 0.01f));
      mCenterLineDis += Vector3::Distance(prev, p);
      prev = p;
    }
  }

  std::string fault;
  // A fault is only logged. The grid stays in use, and the searches have fallbacks for rows or
  // columns that are out of order.
  if (!CheckGrid(&fault)) LogWarning("VoMeshSmoothCollider: Init: " + fault);
  // Raised last, so that listeners can already sample the new surface and read its new length.
  HandleMeshChanged.Raise();
}

// Compares vertices only: a change of texture coordinates or triangles alone goes unnoticed and
// needs a direct Init. Init does not touch mLastVerts, so the first call here after a direct Init
// still rebuilds. An empty snapshot counts as changed, so a mesh without vertices rebuilds at each
// call.
bool VoMeshSmoothCollider::RefreshFromMesh(const Mesh& inMesh) {
  bool changed = mLastVerts.empty() || mLastVerts.size() != inMesh.vertices.size();
  for (size_t i = 0; !changed && i < mLastVerts.size(); ++i) changed = mLastVerts[i] != inMesh.vertices[i];
  if (!changed) return false;
  mLastVerts = inMesh.vertices;
  Init(inMesh);
  return true;
}

// Fills the tables that FindStrip, FindColumn and PatchOf use in place of walking the quads. They
// are derived from mQuads, mQuadStrips, mVerts and mUVs and go stale as soon as one of those
// changes.
void VoMeshSmoothCollider::BuildLookup() {
  const int strips = static_cast<int>(mQuadStrips.size());
  mStripBackV.assign(strips, 0.0f);
  mStripFrontV.assign(strips, 0.0f);
  mStripLeftU.assign(strips, {});
  mStripRightU.assign(strips, {});
  mIsColumnsOrdered.assign(strips, 0);
  mIsStripsOrdered = true;
  int triangles = 0;
  // The table reaches only to the highest triangle that joined a quad. Entries left at -1 are
  // triangles that belong to no strip.
  for (const Quad& q : mQuads) triangles = std::max({triangles, q.mTriangleIndex0 + 1, q.mTriangleIndex1 + 1});
  mTriangleStrip.assign(triangles, -1);
  for (int j = 0; j < strips; ++j) {
    const std::vector<int>& ids = mQuadStrips[j].mQuadIndexes;
    if (ids.empty()) {
      // An empty strip has no v range, so the binary search over rows is switched off for the
      // whole surface and FindStrip walks the strips instead.
      mIsStripsOrdered = false;
      continue;
    }
    const Quad& first = mQuads[ids[0]];
    mStripBackV[j] = UVOf(first.mBackLeftVertIndex).y;
    mStripFrontV[j] = UVOf(first.mFrontLeftVertIndex).y;
    // The row must have a positive height and must not start before the previous row ends. These
    // comparisons are exact, without tolerance, because a binary search is only valid on ranges
    // that truly do not overlap.
    if (!(mStripBackV[j] < mStripFrontV[j])) mIsStripsOrdered = false;
    if (j > 0 && !(mStripFrontV[j - 1] <= mStripBackV[j])) mIsStripsOrdered = false;
    bool ordered = true;
    for (size_t i = 0; i < ids.size(); ++i) {
      const Quad& q = mQuads[ids[i]];
      float left = UVOf(q.mFrontLeftVertIndex).x, right = UVOf(q.mFrontRightVertIndex).x;
      mStripLeftU[j].push_back(left);
      mStripRightU[j].push_back(right);
      // The same rule for columns, but kept for each strip: one disordered strip falls back to the
      // linear search while the others stay fast.
      if (!(left < right) || (i > 0 && !(mStripRightU[j][i - 1] <= left))) ordered = false;
      for (int t : {q.mTriangleIndex0, q.mTriangleIndex1})
        if (t >= 0 && mTriangleStrip[t] < 0) mTriangleStrip[t] = j;
    }
    mIsColumnsOrdered[j] = ordered ? 1 : 0;
  }
  mPatches.clear();
  mPatches.reserve(mQuads.size());
  // Running totals with one entry more than there are strips, so a strip's patches lie between its
  // own entry and the next. Two strips of 3 quads give 0, 3, 6.
  mStripFirstPatch.assign(1, 0);
  for (int j = 0; j < strips; ++j) {
    const int columns = static_cast<int>(mQuadStrips[j].mQuadIndexes.size());
    for (int i = 0; i < columns; ++i) FillPatch(mPatches.emplace_back(), j, i);
    mStripFirstPatch.push_back(static_cast<int>(mPatches.size()));
  }
}

// Rows are half open: a v on a shared border belongs to the row in front of it. If no row holds v
// the answer is strip 0, so callers get a valid index as long as there is a strip.
int VoMeshSmoothCollider::FindStrip(float inV) const {
  const int strips = static_cast<int>(mQuadStrips.size());
  if (mIsStripsOrdered && static_cast<int>(mStripBackV.size()) == strips) {
    // The last strip starting at or before v is the only one that can hold it.
    int j = static_cast<int>(std::upper_bound(mStripBackV.begin(), mStripBackV.end(), inV) - mStripBackV.begin()) - 1;
    return j >= 0 && mStripFrontV[j] > inV ? j : 0;
  }
  for (int j = 0; j < strips; ++j) {
    const std::vector<int>& ids = mQuadStrips[j].mQuadIndexes;
    if (ids.empty()) continue;
    const Quad& q = mQuads[ids[0]];
    if (UVOf(q.mBackLeftVertIndex).y <= inV && UVOf(q.mFrontLeftVertIndex).y > inV) return j;
  }
  return 0;
}

// Works like FindStrip along u, with column 0 as the fallback. An empty strip also gives 0, so the
// caller has to rule that out first.
int VoMeshSmoothCollider::FindColumn(const QuadStrip& inStrip, int inStripIndex, float inU) const {
  const int count = static_cast<int>(inStrip.mQuadIndexes.size());
  if (inStripIndex < static_cast<int>(mIsColumnsOrdered.size()) && mIsColumnsOrdered[inStripIndex] &&
      static_cast<int>(mStripLeftU[inStripIndex].size()) == count) {
    const std::vector<float>& left = mStripLeftU[inStripIndex];
    int i = static_cast<int>(std::upper_bound(left.begin(), left.end(), inU) - left.begin()) - 1;
    return i >= 0 && mStripRightU[inStripIndex][i] > inU ? i : 0;
  }
  for (int i = 0; i < count; ++i) {
    const Quad& q = mQuads[inStrip.mQuadIndexes[i]];
    if (UVOf(q.mFrontLeftVertIndex).x <= inU && UVOf(q.mFrontRightVertIndex).x > inU) return i;
  }
  return 0;
}

VoMeshSmoothCollider::PointD VoMeshSmoothCollider::GetLocalSurfacePoint(float inU, float inV) const {
  const Patch* patch = nullptr;
  // Must live as long as patch is in use, since patch may point into it.
  std::optional<Patch> scratch;
  return LocalSurfacePointOn(patch, scratch, inU, inV);
}

// Returns the stored patch when the table matches the strip's quad count, and otherwise builds one
// in outScratch. That reference lasts only until the scratch is filled again. Both indices must be
// in range.
const VoMeshSmoothCollider::Patch& VoMeshSmoothCollider::PatchOf(int inStrip, int inColumn,
                                                                 std::optional<Patch>& outScratch) const {
  const int strips = static_cast<int>(mQuadStrips.size());
  if (static_cast<int>(mStripFirstPatch.size()) == strips + 1 &&
      mStripFirstPatch[inStrip + 1] - mStripFirstPatch[inStrip] ==
          static_cast<int>(mQuadStrips[inStrip].mQuadIndexes.size()))
    return mPatches[mStripFirstPatch[inStrip] + inColumn];
  FillPatch(outScratch.emplace(), inStrip, inColumn);
  return *outScratch;
}

// Gathers the quad's corners and the eight points next to them that the edge curves need, then
// precomputes the curves, so that a sample costs only a few polynomials.
void VoMeshSmoothCollider::FillPatch(Patch& outPatch, int inStrip, int inColumn) const {
  const int j = inStrip, i = inColumn;
  const Quad& q = mQuads[mQuadStrips[j].mQuadIndexes[i]];
  auto D = [&](int inIndex) {
    Vector3 p = LocalVert(inIndex);
    return D3{p.x, p.y, p.z};
  };
  const D3 fl = D(q.mFrontLeftVertIndex), fr = D(q.mFrontRightVertIndex);
  const D3 bl = D(q.mBackLeftVertIndex), br = D(q.mBackRightVertIndex);

  auto quadAt = [&](int stripIndex, int column) -> const Quad* {
    if (stripIndex < 0 || stripIndex >= static_cast<int>(mQuadStrips.size())) return nullptr;
    const std::vector<int>& ids = mQuadStrips[stripIndex].mQuadIndexes;
    if (column < 0 || column >= static_cast<int>(ids.size())) return nullptr;
    return &mQuads[ids[column]];
  };
  // Neighbours across rows are taken by equal column number, which matches them up only when the
  // strips have the same columns; CheckGrid tests for that.
  const Quad* behind = quadAt(j - 1, i);
  const Quad* ahead = quadAt(j + 1, i);
  const Quad* left = quadAt(j, i - 1);
  const Quad* right = quadAt(j, i + 1);
  Patch& p = outPatch;
  p.mStrip = j;
  p.mColumn = i;
  p.mFL = fl;
  p.mFR = fr;
  p.mBL = bl;
  p.mBR = br;
  // Missing neighbours are reflected through the edge, which keeps the curve straight there.
  p.mBehindLeft = behind ? D(behind->mBackLeftVertIndex) : bl * 2.0 - fl;
  // On one axis, with the back corner at 0 and the front at 2, the reflected points are -2 and 4.
  // The cubic and square coefficients then cancel and the curve is simply 2t.
  p.mBehindRight = behind ? D(behind->mBackRightVertIndex) : br * 2.0 - fr;
  p.mAheadLeft = ahead ? D(ahead->mFrontLeftVertIndex) : fl * 2.0 - bl;
  p.mAheadRight = ahead ? D(ahead->mFrontRightVertIndex) : fr * 2.0 - br;
  p.mLeftFront = left ? D(left->mFrontLeftVertIndex) : fl * 2.0 - fr;
  p.mLeftBack = left ? D(left->mBackLeftVertIndex) : bl * 2.0 - br;
  p.mRightFront = right ? D(right->mFrontRightVertIndex) : fr * 2.0 - fl;
  p.mRightBack = right ? D(right->mBackRightVertIndex) : br * 2.0 - bl;
  // The left and right curves run from back to front and are evaluated with tV; the front and back
  // curves run from left to right and use tU. The second argument is the start point that
  // LocalSurfacePointOn must pass to CatmullRomAt again.
  CatmullRomCoefficients(p.mBehindLeft, bl, fl, p.mAheadLeft, p.mLeftCurve);
  CatmullRomCoefficients(p.mBehindRight, br, fr, p.mAheadRight, p.mRightCurve);
  CatmullRomCoefficients(p.mLeftFront, fl, fr, p.mRightFront, p.mFrontCurve);
  CatmullRomCoefficients(p.mLeftBack, bl, br, p.mRightBack, p.mBackCurve);
  p.mVBack = UVOf(q.mBackLeftVertIndex).y;
  p.mVFront = UVOf(q.mFrontLeftVertIndex).y;
  p.mULeft = UVOf(q.mFrontLeftVertIndex).x;
  p.mURight = UVOf(q.mFrontRightVertIndex).x;
}

VoMeshSmoothCollider::PointD VoMeshSmoothCollider::LocalSurfacePointOn(const Patch*& ioPatch,
                                                                       std::optional<Patch>& ioScratch, float inU,
                                                                       float inV) const {
  // Keeps both values strictly inside 0..1. Rows and columns are half open, so a v of exactly 1
  // would match no row and fall back to strip 0, at the wrong end of the piece.
  const float u = Mathf::Clamp(inU, 0.00001f, 0.99999f);
  const float v = Mathf::Clamp(inV, 0.00001f, 0.99999f);
  if (mQuadStrips.empty()) return D3{};
  // The previous point's quad holds this one too when (u, v) lies inside its rows and columns: with the
  // rows and columns in order, that is exactly the quad the searches below would find.
  const Patch* hint = ioPatch;
  // The order of the tests matters: the ordering flags and the bounds check come before the tables
  // are indexed with the hint's strip and column.
  const bool onHint = hint && mIsStripsOrdered && hint->mStrip < static_cast<int>(mIsColumnsOrdered.size()) &&
                      mIsColumnsOrdered[hint->mStrip] && mStripBackV[hint->mStrip] <= v &&
                      v < mStripFrontV[hint->mStrip] && mStripLeftU[hint->mStrip][hint->mColumn] <= u &&
                      u < mStripRightU[hint->mStrip][hint->mColumn];
  if (!onHint) {
    // Inside the previous quad's row (points side by side): that row is the one the search would find.
    const bool onHintStrip = hint && mIsStripsOrdered && hint->mStrip < static_cast<int>(mStripBackV.size()) &&
                             mStripBackV[hint->mStrip] <= v && v < mStripFrontV[hint->mStrip];
    const int j = onHintStrip ? hint->mStrip : FindStrip(v);
    const QuadStrip& strip = mQuadStrips[j];
    if (strip.mQuadIndexes.empty()) return D3{};
    const int i = FindColumn(strip, j, u);
    // The hint's fields are read before PatchOf runs, because PatchOf may overwrite the scratch
    // patch that the hint points to. After this line ioPatch is set even if the caller started
    // with null.
    if (!hint || hint->mStrip != j || hint->mColumn != i) ioPatch = &PatchOf(j, i, ioScratch);
  }
  const Patch& p = *ioPatch;
  const D3 &fl = p.mFL, &fr = p.mFR, &bl = p.mBL, &br = p.mBR;

  const float vBack = p.mVBack, vFront = p.mVFront;
  const float uLeft = p.mULeft, uRight = p.mURight;
  // Position within the quad: v = 0.3 in a row from 0.2 to 0.6 gives 0.25. The subtraction is done
  // in double so that small probe steps survive, and a quad without extent uses 0 instead of
  // dividing by zero.
  const double tV = vFront != vBack ? (double(v) - vBack) / (double(vFront) - vBack) : 0.0;
  const double tU = uRight != uLeft ? (double(u) - uLeft) / (double(uRight) - uLeft) : 0.0;

  const D3 leftCurve = CatmullRomAt(p.mLeftCurve, bl, tV);
  const D3 rightCurve = CatmullRomAt(p.mRightCurve, br, tV);
  const D3 a = LerpD(leftCurve, rightCurve, tU);
  const D3 frontCurve = CatmullRomAt(p.mFrontCurve, fl, tU);
  const D3 backCurve = CatmullRomAt(p.mBackCurve, bl, tU);
  const D3 b = LerpD(backCurve, frontCurve, tV);
  const D3 c = LerpD(LerpD(bl, br, tU), LerpD(fl, fr, tU), tV);
  // Each of a and b contains the flat blend of the corners once, so c takes one of them away. At
  // tU = 0, b and c are equal and only the left curve remains: the surface runs through its edge
  // curves, and quads that share an edge curve meet without a gap.
  return a + b - c;
}

Vector3 VoMeshSmoothCollider::GetLocalSurfacePos(float inU, float inV) const {
  PointD p = GetLocalSurfacePoint(inU, inV);
  return Vector3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}

Vector3 VoMeshSmoothCollider::GetCatmullSurfacePos(Vector2 inUV) const {
  Vector3 local = GetLocalSurfacePos(inUV.x, inUV.y);
  return mPlacement ? mPlacement->TransformPoint(local) : local;
}

// Gives the same points as separate calls, but carries the last patch along. Neighbouring points
// in sequence therefore skip most searches; the order affects speed, not results.
void VoMeshSmoothCollider::GetCatmullSurfacePositions(std::span<const Vector2> inUVs,
                                                      std::span<Vector3> outPositions) const {
  FW_ASSERT(inUVs.size() == outPositions.size(), "one output per point");
  const Patch* patch = nullptr;
  std::optional<Patch> scratch;
  for (size_t k = 0; k < inUVs.size(); ++k) {
    const PointD p = LocalSurfacePointOn(patch, scratch, inUVs[k].x, inUVs[k].y);
    const Vector3 local(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    outPositions[k] = mPlacement ? mPlacement->TransformPoint(local) : local;
  }
}

void VoMeshSmoothCollider::GetSurfaceInfo(SurfaceInfoRequest& inRequest) const {
  const float u = inRequest.mInUV.x, v = inRequest.mInUV.y;
  // The clamped coordinate is written back into the request, so the asker's own value is replaced.
  // The limit of 0.999 leaves room for a probe before the 0.99999 limit in LocalSurfacePointOn.
  inRequest.mInUV.x = Mathf::Clamp(u, 0.0f, 0.999f);
  inRequest.mInUV.y = Mathf::Clamp(v, 0.0f, 0.999f);
  const float cu = inRequest.mInUV.x, cv = inRequest.mInUV.y;
  // The probes step ahead of the unclamped coordinate, except below 0 where they step from the clamped
  // one: a probe that clamped onto the point itself would give a zero direction.
  const float probeU = Mathf::Max(u, cu), probeV = Mathf::Max(v, cv);
  const Matrix4x4 toWorld = mPlacement ? mPlacement->localToWorldMatrix() : Matrix4x4::identity();
  // The probes nearly always lie on the point's own quad.
  const Patch* patch = nullptr;
  std::optional<Patch> scratch;
  const D3 pos = LocalSurfacePointOn(patch, scratch, cu, cv);
  // At v = 1 the point sits at 0.999 and the probe, asked for 1.0001, at 0.99999, so it is still
  // ahead. At v = -0.2 the probe steps from 0 to 0.0001 while the point is evaluated at 0.00001.
  const D3 forwardPos = LocalSurfacePointOn(patch, scratch, probeU, probeV + 0.0001f);
  const D3 rightPos = LocalSurfacePointOn(patch, scratch, probeU + 0.0001f, cv);
  auto toFloat = [](const D3& p) {
    return Vector3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
  };
  // Directions from the exact local differences, turned (and scaled) into world space.
  auto direction = [&](const D3& to) {
    // Subtracting in double matters because the points are so close: a float near 600 has steps of
    // about 0.00006, which would make the direction of a short difference visibly coarse.
    D3 d = to - pos;
    double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    Vector3 local = length > 0.0 ? toFloat(d * (1.0 / length)) : Vector3::zero();
    return toWorld.MultiplyVector(local).normalized();
  };
  inRequest.mOutPos = toWorld.MultiplyPoint3x4(toFloat(pos));
  inRequest.mOutForwardPos = toWorld.MultiplyPoint3x4(toFloat(forwardPos));
  inRequest.mOutForward = direction(forwardPos);
  inRequest.mOutRightPos = toWorld.MultiplyPoint3x4(toFloat(rightPos));
  inRequest.mOutRight = direction(rightPos);
  // The order of the factors sets the sign: forward (0, 0, 1) and right (1, 0, 0) give (0, 1, 0),
  // and swapping them would point down. Crossing the world directions also keeps the result
  // perpendicular to the surface under uneven scale.
  inRequest.mOutUp = Vector3::Cross(inRequest.mOutForward, inRequest.mOutRight).normalized();
  inRequest.mIsInfoFound = true;
}

// Finds the strip that holds the given triangle and the points at the asked u on its front and
// back edges. These lie on the straight lines between mesh corners, not on the smoothed surface. A
// triangle that belongs to no strip is answered from strip 0; without any quads the request is
// left as it was.
void VoMeshSmoothCollider::GetQuadStripInfo(QuadStripInfoRequest& inRequest) const {
  if (mQuadStrips.empty()) return;
  int j = 0;
  if (inRequest.mInTriangle >= 0 && inRequest.mInTriangle < static_cast<int>(mTriangleStrip.size()) &&
      mTriangleStrip[inRequest.mInTriangle] >= 0) {
    j = mTriangleStrip[inRequest.mInTriangle];
  } else if (mTriangleStrip.empty()) {
    for (int s = 0; s < static_cast<int>(mQuadStrips.size()); ++s) {
      bool found = false;
      for (int id : mQuadStrips[s].mQuadIndexes)
        if (mQuads[id].mTriangleIndex0 == inRequest.mInTriangle || mQuads[id].mTriangleIndex1 == inRequest.mInTriangle)
          found = true;
      if (found) {
        j = s;
        break;
      }
    }
  }
  const std::vector<int>& ids = mQuadStrips[j].mQuadIndexes;
  if (ids.empty()) return;
  // Edge point k: the first quad's left corner for k = 0, quad k - 1's right corner after that.
  auto frontIndex = [&](int k) {
    return k == 0 ? mQuads[ids[0]].mFrontLeftVertIndex : mQuads[ids[k - 1]].mFrontRightVertIndex;
  };
  auto backIndex = [&](int k) {
    return k == 0 ? mQuads[ids[0]].mBackLeftVertIndex : mQuads[ids[k - 1]].mBackRightVertIndex;
  };
  // Three quads side by side have four edge points, each shared border being counted once.
  const int points = static_cast<int>(ids.size()) + 1;
  // The asker's u is replaced by the clamped one, so that the closed intervals below cover it,
  // both ends included.
  inRequest.mInFrontU = Mathf::Clamp(inRequest.mInFrontU, UVOf(frontIndex(0)).x, UVOf(frontIndex(points - 1)).x);
  for (int k = 0; k + 1 < points; ++k) {
    float u0 = UVOf(frontIndex(k)).x, u1 = UVOf(frontIndex(k + 1)).x;
    if (!(u0 <= inRequest.mInFrontU && inRequest.mInFrontU <= u1)) continue;
    // The fraction comes from the front edge and is used on the back edge too, so both points sit
    // at the same share of the quad's width: u = 0.3 between 0.2 and 0.4 gives 0.5 on each.
    float t = u1 != u0 ? (inRequest.mInFrontU - u0) / (u1 - u0) : 0.0f;
    Vector3 front = Vector3::Lerp(LocalVert(frontIndex(k)), LocalVert(frontIndex(k + 1)), t);
    Vector3 back = Vector3::Lerp(LocalVert(backIndex(k)), LocalVert(backIndex(k + 1)), t);
    inRequest.mOutFrountUPos = mPlacement ? mPlacement->TransformPoint(front) : front;
    inRequest.mOutBackUPos = mPlacement ? mPlacement->TransformPoint(back) : back;
    return;
  }
}

// Stops at the first fault and describes it in outFault, which may be null. Later tests index with
// what earlier ones have established, so their order has to stay.
bool VoMeshSmoothCollider::CheckGrid(std::string* outFault) const {
  auto fail = [&](std::string text) {
    if (outFault) *outFault = std::move(text);
    return false;
  };
  if (mQuads.empty() || mQuadStrips.empty()) return fail("the mesh holds no grid of quads");
  for (size_t i = 0; i < mUVs.size(); ++i) {
    Vector2 uv = mUVs[i];
    // Written as a negated range test so that a NaN coordinate, which fails every comparison, is
    // reported as well.
    if (!(uv.x >= -kTolerance && uv.x <= 1.0f + kTolerance && uv.y >= -kTolerance && uv.y <= 1.0f + kTolerance))
      return fail("texture coordinate of vertex " + std::to_string(i) + " lies outside 0..1");
  }
  for (size_t i = 0; i < mQuads.size(); ++i) {
    const Quad& q = mQuads[i];
    Vector2 fl = UVOf(q.mFrontLeftVertIndex), fr = UVOf(q.mFrontRightVertIndex);
    Vector2 bl = UVOf(q.mBackLeftVertIndex), br = UVOf(q.mBackRightVertIndex);
    // The strict comparisons at the end also reject quads with no width or height and quads whose
    // left and right or back and front are swapped.
    if (!GetIsEqual(fl.x, bl.x, kTolerance) || !GetIsEqual(fr.x, br.x, kTolerance) ||
        !GetIsEqual(fl.y, fr.y, kTolerance) || !GetIsEqual(bl.y, br.y, kTolerance) || !(fl.x < fr.x) || !(bl.y < fl.y))
      return fail("quad " + std::to_string(i) + " (triangles " + std::to_string(q.mTriangleIndex0) + ", " +
                  std::to_string(q.mTriangleIndex1) + ") is not a rectangle in texture space");
  }
  const size_t columns = mQuadStrips[0].mQuadIndexes.size();
  for (size_t j = 0; j < mQuadStrips.size(); ++j) {
    const std::vector<int>& ids = mQuadStrips[j].mQuadIndexes;
    // Equal counts are what makes it valid to look up column i in the previous strip further down.
    if (ids.size() != columns)
      return fail("strip " + std::to_string(j) + " holds " + std::to_string(ids.size()) + " quads, strip 0 holds " +
                  std::to_string(columns));
    const float back = UVOf(mQuads[ids[0]].mBackLeftVertIndex).y, front = UVOf(mQuads[ids[0]].mFrontLeftVertIndex).y;
    for (size_t i = 0; i < ids.size(); ++i) {
      const Quad& q = mQuads[ids[i]];
      if (!GetIsEqual(UVOf(q.mBackLeftVertIndex).y, back, kTolerance) ||
          !GetIsEqual(UVOf(q.mFrontLeftVertIndex).y, front, kTolerance))
        return fail("strip " + std::to_string(j) + " mixes rows of different v");
      if (i > 0 &&
          !GetIsEqual(UVOf(mQuads[ids[i - 1]].mFrontRightVertIndex).x, UVOf(q.mFrontLeftVertIndex).x, kTolerance))
        return fail("strip " + std::to_string(j) + " has a gap or overlap between columns " + std::to_string(i - 1) +
                    " and " + std::to_string(i));
      if (j > 0) {
        const Quad& prev = mQuads[mQuadStrips[j - 1].mQuadIndexes[i]];
        if (!GetIsEqual(UVOf(prev.mFrontLeftVertIndex).x, UVOf(q.mFrontLeftVertIndex).x, kTolerance) ||
            !GetIsEqual(UVOf(prev.mFrontRightVertIndex).x, UVOf(q.mFrontRightVertIndex).x, kTolerance))
          return fail("column " + std::to_string(i) + " of strip " + std::to_string(j) +
                      " is not in line with the same column of strip " + std::to_string(j - 1));
      }
    }
    if (j > 0) {
      const float prevFront = UVOf(mQuads[mQuadStrips[j - 1].mQuadIndexes[0]].mFrontLeftVertIndex).y;
      // Adjoining rows may differ by the tolerance here, while BuildLookup compares exactly. A
      // grid can therefore pass this check and still be searched row by row.
      if (!GetIsEqual(prevFront, back, kTolerance))
        return fail("strip " + std::to_string(j) + " does not start where strip " + std::to_string(j - 1) + " ends");
    }
  }
  // Clears the text so that a string reused from an earlier failed check does not keep its old
  // fault.
  if (outFault) outFault->clear();
  return true;
}

}  // namespace frostwake
