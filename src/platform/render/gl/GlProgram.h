#pragma once
#include <string>

#include <epoxy/gl.h>

namespace Engine::Gl {

/// Compiles and links a program from vertex and fragment sources. 0 on failure, after logging an
/// error that names the program and carries the compiler's or linker's log.
GLuint BuildProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);

} // namespace Engine::Gl
