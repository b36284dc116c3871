#pragma once
// How a draw reads its vertices: interleaved float attributes from one GpuBuffer, attribute i at
// shader location i (a vertex array object). Draws go through the layout, so it is bound for them.
#include <initializer_list>

namespace fw {

class GpuBuffer;

class VertexLayout {
 public:
  enum class Primitive { kPoints, kLines, kTriangles };

  VertexLayout() = default;
  ~VertexLayout() { Release(); }
  VertexLayout(const VertexLayout&) = delete;
  VertexLayout& operator=(const VertexLayout&) = delete;

  // Reads the buffer as vertices of these attribute sizes in floats, one after the other
  // ({3, 4}: a vec3 at location 0, a vec4 at 1), and leaves the layout bound. May be called again
  // for another buffer.
  void Define(const GpuBuffer& inBuffer, std::initializer_list<int> inFloatsPerAttribute);
  // Draws vertices [inFirst, inFirst + inCount) as the primitive.
  void Draw(Primitive inPrimitive, int inFirst, int inCount) const;
  void Bind() const;
  static void Unbind();
  void Release();

 private:
  unsigned int mVao = 0;
};

}  // namespace fw
