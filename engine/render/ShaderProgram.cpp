/*
 * Compiles a vertex and a fragment stage, links them and hands out the program, or returns a fault
 * carrying the given name and the driver's log. The out pointer is replaced only on success.
 * Afterwards each Set goes through Location, which asks the driver once per name.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// The buffer is one byte longer than the reported length and zero filled, so a length of 0 still
// yields an empty string.
std::string CompileLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.data();
}

// The shared header and the source go in as two strings that GL reads as one. A failed shader is
// deleted here, leaving the caller nothing to free.
Fault Compile(GLenum stage, const char* source, const std::string& name, GLuint& out) {
    const GLuint shader = glCreateShader(stage);
    const char* const parts[] = {kShaderHeader, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) {
        out = shader;
        return {};
    }
    Fault fault = name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + CompileLog(shader);
    glDeleteShader(shader);
    return fault;
}

}  // namespace

Fault ShaderProgram::Link(const char* vertexSource, const char* fragmentSource, const std::string& name,
                          std::unique_ptr<ShaderProgram>& out) {
    GLuint vertex = 0, fragment = 0;
    if (auto fault = Compile(GL_VERTEX_SHADER, vertexSource, name, vertex)) return fault;
    if (auto fault = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, fragment)) {
        // The vertex stage has already compiled, so it must be freed on this path.
        glDeleteShader(vertex);
        return fault;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) {
        out.reset(new ShaderProgram(program));
        return {};
    }
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    glDeleteProgram(program);
    return name + " program: " + log.data();
}

ShaderProgram::~ShaderProgram() {
    if (program) glDeleteProgram(program);
}

GLint ShaderProgram::Location(const char* uniform) {
    auto found = locations.find(uniform);
    if (found != locations.end()) return found->second;
    const GLint location = glGetUniformLocation(program, uniform);
    // A name the program lacks gives -1, which is cached too; glUniform calls ignore that
    // location.
    locations.emplace(uniform, location);
    return location;
}

void ShaderProgram::Set(const char* uniform, const glm::mat4& value) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
