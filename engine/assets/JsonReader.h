#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "engine/assets/LoadSite.h"
#include "engine/core/Json.h"
#include "engine/reflect/Codec.h"

namespace engine {

// Reads asset data out of JSON into a load site, which keeps the first fault at the JSON pointer of
// the place it lies at, so that whoever wrote the file can find it. Every reader returns false once
// a fault is recorded, so parsers can stop with `if (!reader.X(...)) return ...`. The one reader of
// every asset parser: animation, meshes, materials, navigation settings.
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

    // A value of any kind the field codecs read (a colour, an enum name, a vector).
    template <class V>
    bool Value(const Json& value, const Pointer& at, V& out) {
        LoadContext context;
        if (auto fault = Codec<V>::Load(value, out, context)) return Fail(at, *fault);
        return true;
    }
    // An optional number member of at least `least`; integral types take whole numbers only.
    template <class T>
    bool AtLeast(const Json& object, const Pointer& at, const char* key, T& out, T least) {
        if (!object.contains(key)) return true;
        const Json& value = object.at(key);
        if (!value.is_number() || (std::is_integral_v<T> && !value.is_number_integer())) return Fail(at / key, "expected a number");
        const T read = value.get<T>();
        if (read < least) return Fail(at / key, "must be at least " + std::to_string(least));
        out = read;
        return true;
    }
    // An array of vectors of `minimum` to N numbers; the parts a short one leaves out read as 1.
    template <int N>
    bool Vectors(const Json& list, const Pointer& at, std::vector<glm::vec<N, float>>& out, int minimum = N) {
        if (!list.is_array()) return Fail(at, fmt::format("expected an array of [{} numbers]", N));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& item = list[i];
            if (!item.is_array() || item.size() < static_cast<std::size_t>(minimum) || item.size() > N)
                return Fail(at / i, fmt::format("expected {} numbers", minimum == N ? std::to_string(N) : fmt::format("{} to {}", minimum, N)));
            glm::vec<N, float> value(1.0f);
            for (std::size_t c = 0; c < item.size(); ++c) {
                if (!item[c].is_number()) return Fail(at / i / c, "expected a number");
                value[static_cast<int>(c)] = item[c].get<float>();
            }
            out.push_back(value);
        }
        return true;
    }

private:
    LoadSite& site;
};

}  // namespace engine
