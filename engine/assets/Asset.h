#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/reflect/Codec.h"

namespace engine {

// A field that names an asset: the name is what data holds, the shared value what code uses.
template <class T>
struct Asset {
    std::string name;
    std::shared_ptr<const T> value;

    const T* operator->() const { return value.get(); }
    const T& operator*() const { return *value; }
    explicit operator bool() const { return value != nullptr; }
};

// Assets are written as their names and come back through whoever loads the data.
template <class T>
struct Codec<Asset<T>> : PlainCopy<Asset<T>> {
    static Json Save(const Asset<T>& asset, const SaveContext&) { return asset.value ? Json(asset.name) : Json(); }
    static Fault Load(const Json& in, Asset<T>& out, LoadContext& context) {
        if (in.is_null()) {
            out = {};
            return {};
        }
        if (!in.is_string()) return "expected an asset name or null";
        LoadContext::AssetOut loaded;
        if (auto fault = context.asset(typeid(T), in.get<std::string>(), loaded)) return fault;
        out = {in.get<std::string>(), std::static_pointer_cast<const T>(loaded)};
        return {};
    }
};

}  // namespace engine
