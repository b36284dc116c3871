#pragma once
// A flat grid over the ground plane (x and z) that finds the boxes near a box in time proportional to
// the boxes there, not to all of them: a field of racers, each carrying a sensor, meets only its
// neighbours. Built afresh from a list of boxes each time they move; the storage is kept, so a build
// allocates nothing once it has seen the largest list.
//
//   grid.Clear();
//   for (const Box& b : boxes) grid.Add(b.minX, b.minZ, b.maxX, b.maxZ);
//   grid.Finish();
//   grid.ForEachNear(minX, minZ, maxX, maxZ, [&](uint32_t item) { ... });
//
// ForEachNear gives each item whose box meets the query's on the plane (touching counts), once; it
// may give a few more (boxes too large for the cells, or not a number), which the caller's own test
// turns away. A handful of items is walked whole: cheaper than cells for a small field.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fw::detail {

class BoxGrid {
 public:
  explicit BoxGrid(float inCell) : mCell(inCell), mPerCell(1.0f / inCell) {}

  void Clear();
  // The next item, numbered from 0 in the order added.
  void Add(float inMinX, float inMinZ, float inMaxX, float inMaxZ);
  // Sorts the items into their cells; call before querying.
  void Finish();
  size_t size() const { return mCount; }

  template <class Fn>
  void ForEachNear(float inMinX, float inMinZ, float inMaxX, float inMaxZ, Fn&& inFn) const;

 private:
  struct Box {
    float minX, minZ, maxX, maxZ;
    bool Meets(float inMinX, float inMinZ, float inMaxX, float inMaxZ) const {
      return (minX <= inMaxX) & (maxX >= inMinX) & (minZ <= inMaxZ) & (maxZ >= inMinZ);
    }
    bool placeable() const { return (minX <= maxX) & (minZ <= maxZ); }
  };
  struct Cells {
    int x0, z0, x1, z1;
    bool wide;
  };
  // An item in one of its cells, with what a query tests on the way.
  struct Entry {
    float minX, minZ, maxX, maxZ;
    int x, z;    // the cell
    int x0, z0;  // the item's first cell
    uint32_t item;
  };
  // Items or queries spanning more cells than this are dealt with whole.
  static constexpr int64_t kMaxCells = 64;
  // Up to this many items are walked whole.
  static constexpr uint32_t kFew = 32;
  static constexpr int kLimit = 1 << 28;

  int CellOf(float inV) const;
  Cells CellsOf(float inMinX, float inMinZ, float inMaxX, float inMaxZ) const;
  size_t BucketOf(int inX, int inZ) const {
    return static_cast<size_t>((static_cast<uint32_t>(inX) * 0x9E3779B1u) ^
                               (static_cast<uint32_t>(inZ) * 0x85EBCA77u)) &
           (mBucketStart.size() - 2);
  }

  float mCell, mPerCell;
  uint32_t mCount = 0;
  bool mWalk = true;
  std::vector<Box> mBoxes;
  std::vector<uint32_t> mWide;         // items every query gets
  std::vector<Entry> mEntries;         // by bucket
  std::vector<uint32_t> mBucketStart;  // a power of two of buckets, and the end
  std::vector<Entry> mScratch;
  std::vector<uint32_t> mFill;
};

template <class Fn>
void BoxGrid::ForEachNear(float inMinX, float inMinZ, float inMaxX, float inMaxZ, Fn&& inFn) const {
  if (mWalk) {
    const bool placeable = (inMinX <= inMaxX) & (inMinZ <= inMaxZ);
    for (uint32_t i = 0; i < mCount; ++i) {
      const Box& b = mBoxes[i];
      if (!placeable || b.Meets(inMinX, inMinZ, inMaxX, inMaxZ) || !b.placeable()) inFn(i);
    }
    return;
  }
  const Cells q = CellsOf(inMinX, inMinZ, inMaxX, inMaxZ);
  // A query wider than the grid holds entries is cheaper as a walk of all.
  if (q.wide || static_cast<int64_t>(q.x1 - q.x0 + 1) * (q.z1 - q.z0 + 1) > static_cast<int64_t>(mEntries.size())) {
    for (uint32_t i = 0; i < mCount; ++i) inFn(i);
    return;
  }
  for (uint32_t i : mWide) inFn(i);
  if (mEntries.empty()) return;
  for (int z = q.z0; z <= q.z1; ++z)
    for (int x = q.x0; x <= q.x1; ++x) {
      const size_t b = BucketOf(x, z);
      for (uint32_t e = mBucketStart[b]; e < mBucketStart[b + 1]; ++e) {
        const Entry& entry = mEntries[e];
        // One test of all the conditions, not a branch each: in a crowd these go either way.
        const bool here = (entry.x == x) & (entry.z == z);
        const bool meets =
            (entry.minX <= inMaxX) & (entry.maxX >= inMinX) & (entry.minZ <= inMaxZ) & (entry.maxZ >= inMinZ);
        if (!(here & meets)) continue;
        // An item in several of the query's cells is given at the first of them only.
        if ((entry.x0 > q.x0 ? entry.x0 : q.x0) == x && (entry.z0 > q.z0 ? entry.z0 : q.z0) == z) inFn(entry.item);
      }
    }
}

}  // namespace fw::detail
