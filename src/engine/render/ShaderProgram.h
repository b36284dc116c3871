#pragma once
// Compiles and links a GL program from vertex and fragment source. Faults go to the log under the
// owner's name; the program is still returned (drawing with it draws nothing).
#include <epoxy/gl.h>

#include <string_view>

namespace fw {

GLuint LinkShaderProgram(const char* vertexSource, const char* fragmentSource, std::string_view owner);

}  // namespace fw
