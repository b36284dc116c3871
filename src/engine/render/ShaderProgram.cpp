/*
 * Turns a pair of GLSL sources into a GL program and feeds it uniforms. Each stage is compiled
 * separately and then both are linked; a failure is logged without stopping the next step, so a
 * stage that does not compile leads to a link fault in the log as well. The class keeps just the
 * program's GL name, and every call, release included, needs the GL context current.
 */
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/scene/Log.h"

namespace fw {
namespace {

GLuint Compile(GLenum kind, const char* source, std::string_view owner) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zeroed so the text is a valid string whatever GL writes; a longer log is cut to 1023
    // characters.
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof(log), nullptr, log);
    LogError(std::string(owner) + ": shader does not compile: " + log);
  }
  return s;
}

}  // namespace

unsigned int LinkShaderProgram(const char* vertexSource, const char* fragmentSource, std::string_view owner) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, owner), fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, owner);
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // While attached, the shaders are just marked for deletion; GL frees them along with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof(log), nullptr, log);
    LogError(std::string(owner) + ": shaders do not link: " + log);
  }
  return p;
}

void ShaderProgram::Link(const char* inVertexSource, const char* inFragmentSource, std::string_view inOwner) {
  // The old program's uniform values go with it, so they must be set again after relinking.
  Release();
  mName = LinkShaderProgram(inVertexSource, inFragmentSource, inOwner);
}

void ShaderProgram::Release() {
  if (mName) glDeleteProgram(mName);
  // Zero makes a repeated release, such as the destructor's, do nothing.
  mName = 0;
}

void ShaderProgram::Use() const { glUseProgram(mName); }

// Asked of GL on each set, so no location goes stale after a relink; an absent name gives -1.
int ShaderProgram::Location(const char* inUniform) const { return glGetUniformLocation(mName, inUniform); }

void ShaderProgram::SetInt(const char* inUniform, int inValue) const { glUniform1i(Location(inUniform), inValue); }

void ShaderProgram::SetFloat(const char* inUniform, float inValue) const { glUniform1f(Location(inUniform), inValue); }

void ShaderProgram::SetVector2(const char* inUniform, Vector2 inValue) const {
  glUniform2f(Location(inUniform), inValue.x, inValue.y);
}

void ShaderProgram::SetVector3(const char* inUniform, const Vector3& inValue) const {
  glUniform3f(Location(inUniform), inValue.x, inValue.y, inValue.z);
}

void ShaderProgram::SetColor(const char* inUniform, const Color& inValue) const {
  glUniform4f(Location(inUniform), inValue.r, inValue.g, inValue.b, inValue.a);
}

void ShaderProgram::SetMatrix(const char* inUniform, const Matrix4x4& inValue) const {
  // Our matrices are row-major.
  glUniformMatrix4fv(Location(inUniform), 1, GL_TRUE, inValue.m);
}

}  // namespace fw
