/*
 * Fills the shared table of OpenGL functions through SDL and builds shader programs with it. Load
 * must succeed before BuildProgram is called, since Compile and the link step go through those
 * pointers.
 */
#include "platform/backends/sdl_gl/GlApi.h"

#include <SDL.h>

#include <vector>

namespace platform {

GlApi gl;

// Stops at the first name that cannot be found: pointers fetched before it stay set, and loaded_
// is not set by that call.
bool GlApi::Load(std::string& missing) {
#define SKYFARE_GL_FETCH(type, name)                                  \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) {                                                      \
        missing = "gl" #name;                                         \
        return false;                                                 \
    }
    SKYFARE_GL_FUNCTIONS(SKYFARE_GL_FETCH)
#undef SKYFARE_GL_FETCH
    loaded_ = true;
    return true;
}

namespace {

// Returns a shader the caller must delete, or 0 after deleting it and putting its log in error.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminator. At least one zero byte is kept, so log.data()
    // is a valid string even without a log.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error =
        std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    gl.DeleteShader(shader);
    return 0;
}

}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        gl.DeleteShader(vs);
        return 0;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    // A shader still attached is only marked for deletion and goes away with the program, so this
    // suits both outcomes of the link.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    GLint length = 0;
    gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("link: ") + log.data();
    gl.DeleteProgram(program);
    return 0;
}

}  // namespace platform
