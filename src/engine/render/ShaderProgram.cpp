/*
 * Compiles a vertex and a fragment shader, attaches both to a new program and links it. Each step
 * checks its own status and logs the driver's message, but a failure does not cut the sequence
 * short.
 */
#include "engine/render/ShaderProgram.h"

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
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof(log), nullptr, log);
    LogError(std::string(owner) + ": shader does not compile: " + log);
  }
  return s;
}

}  // namespace

GLuint LinkShaderProgram(const char* vertexSource, const char* fragmentSource, std::string_view owner) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, owner), fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, owner);
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Shaders still attached are only marked for deletion here. GL frees them along with the
  // program, so the program is all the caller has to own.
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

}  // namespace fw
