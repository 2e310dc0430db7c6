#pragma once

#include <GLES3/gl3.h>

#include <utility>

namespace engine::gl {

// Owns one GL object, of the kind that `Generate` makes and `Delete` frees.
template <auto Generate, auto Delete>
class Object {
public:
    Object() { Generate(1, &_name); }
    Object(Object&& other) noexcept : _name(std::exchange(other._name, 0)) {}
    Object& operator=(Object&&) = delete;
    ~Object() { Delete(1, &_name); }

    operator GLuint() const { return _name; }

private:
    GLuint _name = 0;
};

using Buffer = Object<glGenBuffers, glDeleteBuffers>;
using Framebuffer = Object<glGenFramebuffers, glDeleteFramebuffers>;
using Renderbuffer = Object<glGenRenderbuffers, glDeleteRenderbuffers>;
using Texture = Object<glGenTextures, glDeleteTextures>;
using VertexArray = Object<glGenVertexArrays, glDeleteVertexArrays>;

class Program {
public:
    // The sources are in GLSL ES 3.00, without the version line. Faults in them are reported.
    Program(const char* vertexSource, const char* fragmentSource);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() { glDeleteProgram(_name); }

    operator GLuint() const { return _name; }

private:
    GLuint _name;
};

inline void setEnabled(GLenum capability, bool enabled)
{
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

} // namespace engine::gl
