#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Json.h"

namespace engine {

// Reads animation data out of JSON and keeps the first fault, prefixed with the JSON pointer of
// the place it lies at, so that whoever wrote the file can find it. Every reader returns false
// once a fault is recorded, so parsers can stop with `if (!reader.X(...)) return ...`.
class JsonReader {
public:
    explicit JsonReader(std::string& errorOut) : error(errorOut) {}

    bool Fail(const std::string& pointer, std::string_view reason);
    bool Ok() const { return error.empty(); }

    static std::string Child(const std::string& pointer, std::string_view key);
    static std::string Child(const std::string& pointer, std::size_t index);

    // An object with no members but the listed ones: a misspelt key is a fault, not a silent default.
    bool Object(const Json& value, const std::string& pointer, std::initializer_list<std::string_view> keys);
    // An array, itself or a member; a missing optional member reads as null.
    bool Array(const Json& value, const std::string& pointer);
    const Json* Member(const Json& object, std::string_view key) const;

    // Optional members keep `out` when missing.
    bool Number(const Json& object, const std::string& pointer, std::string_view key, float& out, bool required);
    bool Bool(const Json& object, const std::string& pointer, std::string_view key, bool& out);
    bool Name(const Json& object, const std::string& pointer, std::string_view key, std::string& out,
              bool required);
    bool Vector3(const Json& value, const std::string& pointer, glm::vec3& out);

private:
    std::string& error;
};

}  // namespace engine
