#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/assets/LoadSite.h"
#include "engine/core/Json.h"

namespace engine {

// Reads animation data out of JSON into a load site, which keeps the first fault at the JSON
// pointer of the place it lies at, so that whoever wrote the file can find it. Every reader
// returns false once a fault is recorded, so parsers can stop with `if (!reader.X(...)) return ...`.
class JsonReader {
public:
    using Pointer = Json::json_pointer;

    explicit JsonReader(LoadSite& loadSite) : site(loadSite) {}

    bool Fail(const Pointer& at, std::string_view reason);
    bool Ok() const { return !site.Failed(); }
    LoadSite& Site() const { return site; }

    // An object with no members but the listed ones: a misspelt key is a fault, not a silent default.
    bool Object(const Json& value, const Pointer& at, std::initializer_list<std::string_view> keys);
    // An array, itself or a member; a missing optional member reads as null.
    bool Array(const Json& value, const Pointer& at);
    const Json* Member(const Json& object, std::string_view key) const;

    // Optional members keep `out` when missing.
    bool Number(const Json& object, const Pointer& at, std::string_view key, float& out, bool required);
    bool Bool(const Json& object, const Pointer& at, std::string_view key, bool& out);
    bool Name(const Json& object, const Pointer& at, std::string_view key, std::string& out, bool required);
    bool Vector3(const Json& value, const Pointer& at, glm::vec3& out);

private:
    LoadSite& site;
};

}  // namespace engine
