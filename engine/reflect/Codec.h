#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Fault.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Rotation.h"

namespace engine {

// How references leave a file: as paths, or null.
struct SaveContext {
    std::function<Json(const Object*)> reference = [](const Object*) { return Json(); };
};

// How references and names come back in. Paths resolve once every object of the file exists.
// Assets come by name from whoever loads the data; the reflection layer only carries the request.
struct LoadContext {
    using Assign = std::function<Fault(GameObject&)>;
    using AssetOut = std::shared_ptr<const void>;
    std::function<Fault(const std::string& path, Assign assign)> resolve = [](const std::string& path, const Assign&) {
        return Fault("cannot resolve reference '" + path + "' here");
    };
    std::function<Fault(const std::type_info& kind, const std::string& name, AssetOut& out)> asset =
        [](const std::type_info&, const std::string& name, AssetOut&) {
            return Fault("cannot load asset '" + name + "' here");
        };
};

// Where the objects of a cloned tree went; references to anything else stay as they are.
struct CloneContext {
    std::unordered_map<const Object*, Object*> copies;
    template <class T>
    T* Map(T* original) const {
        auto found = copies.find(original);
        return found == copies.end() ? original : static_cast<T*>(found->second);
    }
};

// The names of an enum's values; registered once per enum type.
template <class E>
struct EnumNames {
    static inline std::vector<std::pair<std::string, E>> values;
};
template <class E>
void RegisterEnum(std::vector<std::pair<std::string, E>> values) {
    EnumNames<E>::values = std::move(values);
}

// A value's kind in data. Specialised per C++ type: Save, Load (returns a fault), Clone.
template <class T, class Enable = void>
struct Codec;

template <class T>
struct PlainCopy {
    static void Clone(const T& from, T& to, const CloneContext&) { to = from; }
};

// Every number read from data comes through these two: a value that does not fit the C++ type
// is refused, never truncated or turned into infinity.
template <class T>
Fault IntegerFrom(const Json& in, T& out) {
    if (!in.is_number_integer()) return "expected an integer";
    const bool fits = in.is_number_unsigned() ? std::in_range<T>(in.get<std::uint64_t>())
                                              : std::in_range<T>(in.get<std::int64_t>());
    if (!fits)
        return fmt::format("{} is out of range: expected {} to {}", in.dump(), std::numeric_limits<T>::min(),
                           std::numeric_limits<T>::max());
    out = in.get<T>();
    return {};
}

template <class T>
Fault FiniteFrom(const Json& in, T& out) {
    if (!in.is_number()) return "expected a number";
    const T value = in.get<T>();
    if (!std::isfinite(value))
        return fmt::format("{} is out of range: expected a number of at most {} in size", in.dump(),
                           std::numeric_limits<T>::max());
    out = value;
    return {};
}

template <>
struct Codec<bool> : PlainCopy<bool> {
    static Json Save(bool v, const SaveContext&) { return v; }
    static Fault Load(const Json& in, bool& out, LoadContext&) {
        if (!in.is_boolean()) return "expected true or false";
        out = in.get<bool>();
        return {};
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : PlainCopy<T> {
    static Json Save(T v, const SaveContext&) { return v; }
    static Fault Load(const Json& in, T& out, LoadContext&) { return IntegerFrom(in, out); }
};

// Floats are written with the fewest digits that read back the same, so dumps show 0.1, not
// 0.10000000149011612, and 0 rather than the -0 that angle arithmetic leaves behind.
inline Json FloatJson(float v) { return v == 0.0f ? 0.0 : std::strtod(fmt::format("{}", v).c_str(), nullptr); }

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainCopy<T> {
    static Json Save(T v, const SaveContext&) {
        if constexpr (std::is_same_v<T, float>) return FloatJson(v);
        else return v;
    }
    static Fault Load(const Json& in, T& out, LoadContext&) { return FiniteFrom(in, out); }
};

template <>
struct Codec<std::string> : PlainCopy<std::string> {
    static Json Save(const std::string& v, const SaveContext&) { return v; }
    static Fault Load(const Json& in, std::string& out, LoadContext&) {
        if (!in.is_string()) return "expected a string";
        out = in.get<std::string>();
        return {};
    }
};

// Vectors, colours and rotations are arrays of numbers.
inline Fault LoadNumbers(const Json& in, float* out, std::size_t count, std::size_t optionalTail = 0) {
    if (!in.is_array() || in.size() + optionalTail < count || in.size() > count)
        return "expected an array of " + std::to_string(count) + " numbers";
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (!in[i].is_number()) return "expected an array of " + std::to_string(count) + " numbers";
        if (auto fault = FiniteFrom(in[i], out[i])) return fmt::format("[{}]: {}", i, *fault);
    }
    return {};
}

template <int N>
struct Codec<glm::vec<N, float, glm::defaultp>> : PlainCopy<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static Json Save(const V& v, const SaveContext&) {
        Json out = Json::array();
        for (int i = 0; i < N; ++i) out.push_back(FloatJson(v[i]));
        return out;
    }
    static Fault Load(const Json& in, V& out, LoadContext&) { return LoadNumbers(in, &out[0], N); }
};

// Rotations are written as Euler angles in degrees.
template <>
struct Codec<glm::quat> : PlainCopy<glm::quat> {
    static Json Save(const glm::quat& q, const SaveContext& c) { return Codec<glm::vec3>::Save(EulerAngles(q), c); }
    static Fault Load(const Json& in, glm::quat& out, LoadContext&) {
        glm::vec3 degrees;
        if (auto fault = LoadNumbers(in, &degrees[0], 3)) return "expected Euler angles: an array of 3 numbers";
        out = Euler(degrees);
        return {};
    }
};

// Colours are [r, g, b] or [r, g, b, a] in 0-1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct Codec<Color> : PlainCopy<Color> {
    static Json Save(const Color& c, const SaveContext&) {
        return Json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
    }
    static Fault Load(const Json& in, Color& out, LoadContext&);
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static Json Save(E v, const SaveContext&) {
        for (const auto& [name, value] : EnumNames<E>::values)
            if (value == v) return name;
        return static_cast<long long>(v);
    }
    static Fault Load(const Json& in, E& out, LoadContext&) {
        if (in.is_string()) {
            for (const auto& [name, value] : EnumNames<E>::values)
                if (name == in.get<std::string>()) {
                    out = value;
                    return {};
                }
        }
        std::string names;
        for (const auto& entry : EnumNames<E>::values) names += (names.empty() ? "" : ", ") + entry.first;
        return "expected one of: " + names;
    }
};

// Layer masks are arrays of layer names.
template <>
struct Codec<LayerMask> : PlainCopy<LayerMask> {
    static Json Save(const LayerMask& mask, const SaveContext&);
    static Fault Load(const Json& in, LayerMask& out, LoadContext&);
};

template <class T>
struct Codec<std::vector<T>> {
    static Json Save(const std::vector<T>& values, const SaveContext& c) {
        Json out = Json::array();
        for (const T& value : values) out.push_back(Codec<T>::Save(value, c));
        return out;
    }
    static Fault Load(const Json& in, std::vector<T>& out, LoadContext& c) {
        if (!in.is_array()) return "expected an array";
        out.assign(in.size(), T{});
        for (std::size_t i = 0; i < in.size(); ++i)
            if (auto fault = Codec<T>::Load(in[i], out[i], c)) return fmt::format("[{}]: {}", i, *fault);
        return {};
    }
    static void Clone(const std::vector<T>& from, std::vector<T>& to, const CloneContext& c) {
        to.assign(from.size(), T{});
        for (std::size_t i = 0; i < from.size(); ++i) Codec<T>::Clone(from[i], to[i], c);
    }
};

// References are paths to objects; a reference to a component names the object that has it.
template <class T>
struct Codec<Ref<T>> {
    static Json Save(const Ref<T>& ref, const SaveContext& c) { return ref ? c.reference(ref.Get()) : Json(); }
    static Fault Load(const Json& in, Ref<T>& out, LoadContext& c) {
        out = nullptr;
        if (in.is_null()) return {};
        if (!in.is_string()) return "expected a path or null";
        Ref<T>* target = &out;
        return c.resolve(in.get<std::string>(), [target](GameObject& object) -> Fault {
            if constexpr (std::is_base_of_v<GameObject, T>) {
                *target = &object;
            } else {
                T* component = object.GetComponent<T>();
                if (!component) return "'" + object.name + "' has no component of the referenced type";
                *target = component;
            }
            return {};
        });
    }
    static void Clone(const Ref<T>& from, Ref<T>& to, const CloneContext& c) { to = c.Map(from.Get()); }
};

}  // namespace engine
