#pragma once
// Vertex data on the GPU: one buffer, refilled whole. Callers outside the renderer never see a GL
// name's type; they hand the buffer to a VertexLayout. Needs a current GL context once filled.
#include <cstddef>

namespace fw {

class GpuBuffer {
 public:
  // Static data is written once and drawn many times; stream data is rewritten every frame.
  enum class Usage { kStatic, kStream };

  GpuBuffer() = default;
  ~GpuBuffer() { Release(); }
  GpuBuffer(const GpuBuffer&) = delete;
  GpuBuffer& operator=(const GpuBuffer&) = delete;

  // Replaces the contents (makes the buffer on first use).
  void Fill(const void* inData, size_t inBytes, Usage inUsage);
  void Release();
  unsigned int name() const { return mName; }

 private:
  unsigned int mName = 0;
};

}  // namespace fw
