#pragma once
// World positions of points that a producer fills each frame and a render pass draws: kept on the
// CPU (headless runs have no GL) and copied to a GL vertex buffer when a pass asks for it.
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/GpuBuffer.h"

namespace fw {

class PointBuffer {
 public:
  PointBuffer() = default;
  ~PointBuffer() { ReleaseGpu(); }
  PointBuffer(const PointBuffer&) = delete;
  PointBuffer& operator=(const PointBuffer&) = delete;

  // Replaces the points (they go to the GPU on the next Upload).
  void Set(const std::vector<Vector3>& inPoints);
  const std::vector<Vector3>& points() const { return mPoints; }
  int size() const { return static_cast<int>(mPoints.size()); }

  // The GPU buffer, filled with the latest points (needs a current context): one vec3 a vertex.
  const GpuBuffer& Upload();
  void ReleaseGpu();

 private:
  std::vector<Vector3> mPoints;
  uint64_t mVersion = 0, mUploaded = ~0ull;
  GpuBuffer mGpu;
};

}  // namespace fw
