/*
 * Owns one GL program and writes its uniforms by name. Link is the way to get an instance, as the
 * constructor is private. The Set overloads write to whichever program is in use, so Use must come
 * before them.
 */
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Gl.h"
#include <glm/mat4x4.hpp>

#include "engine/core/Fault.h"

namespace engine {

// A linked vertex and fragment program with its uniforms looked up by name once.
class ShaderProgram {
public:
    // A failed compile or link is the driver's log.
    static Fault Link(const char* vertexSource, const char* fragmentSource, const std::string& name,
                      std::unique_ptr<ShaderProgram>& out);
    // Needs the program's GL context to be current.
    ~ShaderProgram();
    // A copy would hold the same GL name and delete it a second time.
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(program); }
    GLint Location(const char* uniform);

    void Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
    void Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
    void Set(const char* uniform, const glm::vec2& value) { glUniform2f(Location(uniform), value.x, value.y); }
    void Set(const char* uniform, const glm::vec3& value) { glUniform3f(Location(uniform), value.x, value.y, value.z); }
    void Set(const char* uniform, const glm::vec4& value) { glUniform4f(Location(uniform), value.x, value.y, value.z, value.w); }
    void Set(const char* uniform, const glm::mat4& value);

private:
    explicit ShaderProgram(GLuint linked) : program(linked) {}

    GLuint program = 0;
    // Keys are copies of the names, so a caller's string need not outlive the call.
    std::unordered_map<std::string, GLint> locations;
};

}  // namespace engine
