#include "engine/render/PointBuffer.h"

namespace fw {

void PointBuffer::Set(const std::vector<Vector3>& inPoints) {
  mPoints = inPoints;
  ++mVersion;
}

GLuint PointBuffer::Upload() {
  if (!mVbo) glGenBuffers(1, &mVbo);
  if (mUploaded != mVersion) {
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mPoints.size() * sizeof(Vector3)), mPoints.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    mUploaded = mVersion;
  }
  return mVbo;
}

void PointBuffer::ReleaseGpu() {
  if (mVbo) glDeleteBuffers(1, &mVbo);
  mVbo = 0;
  mUploaded = ~0ull;
}

}  // namespace fw
