/*
 * Keeps the points on the CPU and refills the GPU buffer only when the version has moved since the
 * last upload, so several passes can ask for it at the cost of one copy.
 */
#include "engine/render/PointBuffer.h"

namespace fw {

void PointBuffer::Set(const std::vector<Vector3>& inPoints) {
  mPoints = inPoints;
  ++mVersion;
}

const GpuBuffer& PointBuffer::Upload() {
  if (mUploaded != mVersion) {
    mGpu.Fill(mPoints.data(), mPoints.size() * sizeof(Vector3), GpuBuffer::Usage::kStream);
    mUploaded = mVersion;
  }
  return mGpu;
}

void PointBuffer::ReleaseGpu() {
  mGpu.Release();
  mUploaded = ~0ull;
}

}  // namespace fw
