/*
 * Checks JSON values by kind and copies them into the caller's variables. Most readers first ask
 * Ok(), so once the load site holds a fault they return false without looking at the value. Every
 * fault goes through Fail, whose false result doubles as the reader's own.
 */
#include "engine/assets/JsonReader.h"

#include <cmath>

namespace engine {

bool JsonReader::Fail(const Pointer& at, std::string_view reason) { return site.Fail(at, std::string(reason)); }

bool JsonReader::Object(const Json& value, const Pointer& at, std::initializer_list<std::string_view> keys) {
    if (!Ok()) return false;
    if (!value.is_object()) return Fail(at, "expected an object");
    return site.CheckKeys(value, at, keys);
}

bool JsonReader::Array(const Json& value, const Pointer& at) {
    if (!Ok()) return false;
    // Null passes as an array with nothing in it, which is how a missing optional member arrives;
    // a caller must not take true to mean is_array().
    return value.is_array() || value.is_null() || Fail(at, "expected an array");
}

const Json* JsonReader::Member(const Json& object, std::string_view key) const {
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

bool JsonReader::Number(const Json& object, const Pointer& at, std::string_view key, float& out, bool required) {
    if (!Ok()) return false;
    const Json* value = Member(object, key);
    // A missing optional member counts as success and leaves out as it was. A required one goes on
    // to Fail, under a pointer to the absent key.
    if (!value) return !required || Fail(at / std::string(key), "missing number");
    if (!value->is_number() || !std::isfinite(value->get<double>())) return Fail(at / std::string(key), "expected a number");
    out = value->get<float>();
    return true;
}

bool JsonReader::Bool(const Json& object, const Pointer& at, std::string_view key, bool& out) {
    if (!Ok()) return false;
    const Json* value = Member(object, key);
    if (!value) return true;
    if (!value->is_boolean()) return Fail(at / std::string(key), "expected true or false");
    out = value->get<bool>();
    return true;
}

bool JsonReader::Name(const Json& object, const Pointer& at, std::string_view key, std::string& out, bool required) {
    if (!Ok()) return false;
    const Json* value = Member(object, key);
    if (!value) return !required || Fail(at / std::string(key), "missing name");
    if (!value->is_string() || value->get_ref<const std::string&>().empty())
        return Fail(at / std::string(key), "expected a non-empty string");
    out = value->get<std::string>();
    return true;
}

bool JsonReader::Vector3(const Json& value, const Pointer& at, glm::vec3& out) {
    if (!Ok()) return false;
    if (!value.is_array() || value.size() != 3) return Fail(at, "expected an array of 3 numbers");
    for (std::size_t i = 0; i < 3; ++i) {
        if (!value[i].is_number() || !std::isfinite(value[i].get<double>())) return Fail(at, "expected an array of 3 numbers");
        // Parts are written as they are read, so [1, 2, "x"] fails with out already holding 1 and
        // 2. Use out only after true.
        out[static_cast<glm::length_t>(i)] = value[i].get<float>();
    }
    return true;
}

}  // namespace engine
