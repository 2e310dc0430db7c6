#include "engine/render/Gl.h"

#include "engine/core/Log.h"

#include <array>

namespace engine::gl {
namespace {

void attach(GLuint program, GLenum stage, const char* source)
{
    // At a sampler's usual precision, software GL would take every texel to half floats and back.
    const std::array sources{"#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n", source};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, sources.size(), sources.data(), nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader); // it lives on as long as it is attached
}

} // namespace

Program::Program(const char* vertexSource, const char* fragmentSource) : _name(glCreateProgram())
{
    attach(_name, GL_VERTEX_SHADER, vertexSource);
    attach(_name, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(_name);

    GLint linked = GL_FALSE;
    glGetProgramiv(_name, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        std::array<char, 512> reason{};
        glGetProgramInfoLog(_name, reason.size(), nullptr, reason.data());
        LOG_ASSERTION("a shader does not link: {}", reason.data());
    }
}

} // namespace engine::gl
