/*
 * Reads typed values out of JSON and turns the first thing wrong into a message that says where it
 * lies. The message is kept in the caller's string, and that string being empty is what counts as
 * success, so after a fault the typed reads refuse to go on. Number, Bool and Name find their
 * value through Member and write to `out` only once it has passed its checks.
 */
#include "engine/anim/JsonReader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/JsonKeys.h"

namespace engine {

bool JsonReader::Fail(const std::string& pointer, std::string_view reason) {
    // Later faults are dropped in favour of the first. The whole document has the empty pointer,
    // which is shown as "/".
    if (error.empty()) error = (pointer.empty() ? std::string("/") : pointer) + ": " + std::string(reason);
    return false;
}

// Escapes the key as JSON Pointer requires, so a slash in a name is not taken for another level:
// "/poses" with "Hips/Spine" gives "/poses/Hips~1Spine".
std::string JsonReader::Child(const std::string& pointer, std::string_view key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return pointer + "/" + escaped;
}

std::string JsonReader::Child(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

bool JsonReader::Object(const Json& value, const std::string& pointer, std::initializer_list<std::string_view> keys) {
    if (!Ok()) return false;
    if (!value.is_object()) return Fail(pointer, "expected an object");
    if (auto fault = CheckKeys(value, Json::json_pointer(pointer), keys)) {
        // Stored as CheckKeys words it, without the prefix Fail would add. The Ok() test above
        // ensures that no earlier fault is overwritten.
        error = *fault;
        return false;
    }
    return true;
}

bool JsonReader::Array(const Json& value, const std::string& pointer) {
    if (!Ok()) return false;
    // Null passes as an empty array, since its size() is 0 and a loop over it does nothing.
    return value.is_array() || value.is_null() || Fail(pointer, "expected an array");
}

const Json* JsonReader::Member(const Json& object, std::string_view key) const {
    auto found = object.find(key);
    // Points into `object` itself, so it is good only while that object lives and is not changed.
    return found == object.end() ? nullptr : &*found;
}

bool JsonReader::Number(const Json& object, const std::string& pointer, std::string_view key, float& out,
                        bool required) {
    if (!Ok()) return false;
    const Json* value = Member(object, key);
    if (!value) return !required || Fail(Child(pointer, key), "missing number");
    if (!value->is_number() || !std::isfinite(value->get<double>())) return Fail(Child(pointer, key), "expected a number");
    out = value->get<float>();
    return true;
}

bool JsonReader::Bool(const Json& object, const std::string& pointer, std::string_view key, bool& out) {
    if (!Ok()) return false;
    const Json* value = Member(object, key);
    if (!value) return true;
    if (!value->is_boolean()) return Fail(Child(pointer, key), "expected true or false");
    out = value->get<bool>();
    return true;
}

bool JsonReader::Name(const Json& object, const std::string& pointer, std::string_view key, std::string& out,
                      bool required) {
    if (!Ok()) return false;
    const Json* value = Member(object, key);
    if (!value) return !required || Fail(Child(pointer, key), "missing name");
    if (!value->is_string() || value->get_ref<const std::string&>().empty())
        return Fail(Child(pointer, key), "expected a non-empty string");
    out = value->get<std::string>();
    return true;
}

bool JsonReader::Vector3(const Json& value, const std::string& pointer, glm::vec3& out) {
    if (!Ok()) return false;
    if (!value.is_array() || value.size() != 3) return Fail(pointer, "expected an array of 3 numbers");
    for (std::size_t i = 0; i < 3; ++i) {
        if (!value[i].is_number() || !std::isfinite(value[i].get<double>()))
            return Fail(pointer, "expected an array of 3 numbers");
        // Components are written as they pass, so after a fault `out` may be partly overwritten.
        out[static_cast<glm::length_t>(i)] = value[i].get<float>();
    }
    return true;
}

}  // namespace engine
