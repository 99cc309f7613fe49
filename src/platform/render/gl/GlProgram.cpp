/*
 * Turns a pair of GLSL sources into a linked program. BuildProgram compiles the stages through
 * Compile and links them; both report failure as 0 after logging the text that InfoLog fetches.
 * Shader objects live only until linking is over, so the caller owns just the program.
 */
#include "platform/render/gl/GlProgram.h"

#include <vector>

#include "platform/core/Debug.h"

namespace Engine::Gl {
namespace {

// Shaders and programs have separate query functions, hence the flag. The reported length counts
// the terminating zero and is 0 without a log; the vector keeps at least one zero, so the result
// is then an empty string.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    Debug::LogError("Shader '" + name + "': the " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                    " stage does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

} // namespace

GLuint BuildProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // After a vertex failure the fragment stage is skipped and stays 0. One test then covers both
    // failures, as glDeleteShader ignores 0.
    GLuint fragment = vertex ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; it goes away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    Debug::LogError("Shader '" + name + "' does not link: " + InfoLog(program, true));
    glDeleteProgram(program);
    return 0;
}

} // namespace Engine::Gl
