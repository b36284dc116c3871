/*
 * Records a buffer's attribute layout in a vertex array object, which later draws bind again.
 * Define comes before Draw, as it creates the object.
 */
#include "engine/render/VertexLayout.h"

#include <epoxy/gl.h>

#include <cstdint>

#include "engine/render/GpuBuffer.h"

namespace fw {

void VertexLayout::Define(const GpuBuffer& inBuffer, std::initializer_list<int> inFloatsPerAttribute) {
  if (!mVao) glGenVertexArrays(1, &mVao);
  // The stride must be known before the first attribute is set. For {3, 4} it is 7 floats, 28
  // bytes, and the second attribute starts at byte 12.
  int stride = 0;
  for (int floats : inFloatsPerAttribute) stride += floats;
  glBindVertexArray(mVao);
  glBindBuffer(GL_ARRAY_BUFFER, inBuffer.name());
  GLuint location = 0;
  uintptr_t offset = 0;
  for (int floats : inFloatsPerAttribute) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride * sizeof(float)),
                          reinterpret_cast<const void*>(offset));
    offset += floats * sizeof(float);
    ++location;
  }
}

void VertexLayout::Draw(Primitive inPrimitive, int inFirst, int inCount) const {
  // Indexed by Primitive's value, so the order must match that enum.
  static constexpr GLenum kModes[] = {GL_POINTS, GL_LINES, GL_TRIANGLES};
  glBindVertexArray(mVao);
  glDrawArrays(kModes[static_cast<int>(inPrimitive)], inFirst, inCount);
}

void VertexLayout::Bind() const { glBindVertexArray(mVao); }

void VertexLayout::Unbind() { glBindVertexArray(0); }

void VertexLayout::Release() {
  if (mVao) glDeleteVertexArrays(1, &mVao);
  // Zeroing the name makes a second Release do nothing and lets Define create a new object.
  mVao = 0;
}

}  // namespace fw
