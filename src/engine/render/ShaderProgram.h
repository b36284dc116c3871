#pragma once
// Compiles and links a GL program from vertex and fragment source. Faults go to the log under the
// owner's name; the program is still returned (drawing with it draws nothing). ShaderProgram owns
// one and sets its uniforms by name, so its users need no GL types.
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace fw {

unsigned int LinkShaderProgram(const char* vertexSource, const char* fragmentSource, std::string_view owner);

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram() { Release(); }
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Replaces the program with a newly linked one.
  void Link(const char* inVertexSource, const char* inFragmentSource, std::string_view inOwner);
  void Release();
  // 0 before Link.
  unsigned int name() const { return mName; }

  // Makes it the program that draws; the setters below act on the program in use, so Use comes first.
  void Use() const;
  // A uniform the program lacks is ignored, as GL does.
  void SetInt(const char* inUniform, int inValue) const;
  void SetFloat(const char* inUniform, float inValue) const;
  void SetVector2(const char* inUniform, Vector2 inValue) const;
  void SetVector3(const char* inUniform, const Vector3& inValue) const;
  void SetColor(const char* inUniform, const Color& inValue) const;  // a vec4
  void SetMatrix(const char* inUniform, const Matrix4x4& inValue) const;

 private:
  int Location(const char* inUniform) const;
  unsigned int mName = 0;
};

}  // namespace fw
