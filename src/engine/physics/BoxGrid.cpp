#include "engine/physics/BoxGrid.h"

#include <cmath>

namespace fw::detail {

void BoxGrid::Clear() {
  mCount = 0;
  mBoxes.clear();
  mWide.clear();
  mEntries.clear();
}

int BoxGrid::CellOf(float inV) const {
  // A product, not a quotient: the cells need only keep the order of places, and items and queries
  // share this one rounding.
  const float c = std::floor(inV * mPerCell);
  // Clamped, so far places share the outermost cells rather than overflow; the order stays.
  if (c < -static_cast<float>(kLimit)) return -kLimit;
  if (c > static_cast<float>(kLimit)) return kLimit;
  return static_cast<int>(c);
}

BoxGrid::Cells BoxGrid::CellsOf(float inMinX, float inMinZ, float inMaxX, float inMaxZ) const {
  Cells c{0, 0, 0, 0, true};
  // Not a number on either axis: no place on the plane.
  if (!(inMinX <= inMaxX) || !(inMinZ <= inMaxZ)) return c;
  c.x0 = CellOf(inMinX);
  c.z0 = CellOf(inMinZ);
  c.x1 = CellOf(inMaxX);
  c.z1 = CellOf(inMaxZ);
  c.wide = static_cast<int64_t>(c.x1 - c.x0 + 1) * (c.z1 - c.z0 + 1) > kMaxCells;
  return c;
}

void BoxGrid::Add(float inMinX, float inMinZ, float inMaxX, float inMaxZ) {
  ++mCount;
  mBoxes.push_back({inMinX, inMinZ, inMaxX, inMaxZ});
}

// The items into their cells, then a counting sort of the entries by bucket, twice as many buckets
// as entries.
void BoxGrid::Finish() {
  mWalk = mCount <= kFew;
  if (mWalk) return;
  for (uint32_t item = 0; item < mCount; ++item) {
    const Box& b = mBoxes[item];
    const Cells c = CellsOf(b.minX, b.minZ, b.maxX, b.maxZ);
    if (c.wide) {
      mWide.push_back(item);
      continue;
    }
    for (int z = c.z0; z <= c.z1; ++z)
      for (int x = c.x0; x <= c.x1; ++x) mEntries.push_back({b.minX, b.minZ, b.maxX, b.maxZ, x, z, c.x0, c.z0, item});
  }
  size_t buckets = 16;
  while (buckets < 2 * mEntries.size()) buckets *= 2;
  mBucketStart.assign(buckets + 1, 0u);
  for (const Entry& e : mEntries) ++mBucketStart[BucketOf(e.x, e.z) + 1];
  for (size_t b = 1; b <= buckets; ++b) mBucketStart[b] += mBucketStart[b - 1];
  mScratch.resize(mEntries.size());
  std::vector<uint32_t>& next = mFill;
  next.assign(mBucketStart.begin(), mBucketStart.end() - 1);
  for (const Entry& e : mEntries) mScratch[next[BucketOf(e.x, e.z)]++] = e;
  mEntries.swap(mScratch);
}

}  // namespace fw::detail
