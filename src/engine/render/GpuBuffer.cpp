/*
 * Makes the GL buffer on the first fill, reallocates its whole store on later ones, and zeroes the
 * name on release so Fill can start again.
 */
#include "engine/render/GpuBuffer.h"

#include <epoxy/gl.h>

namespace fw {

void GpuBuffer::Fill(const void* inData, size_t inBytes, Usage inUsage) {
  if (!mName) glGenBuffers(1, &mName);
  glBindBuffer(GL_ARRAY_BUFFER, mName);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(inBytes), inData,
               inUsage == Usage::kStatic ? GL_STATIC_DRAW : GL_STREAM_DRAW);
}

void GpuBuffer::Release() {
  if (mName) glDeleteBuffers(1, &mName);
  mName = 0;
}

}  // namespace fw
