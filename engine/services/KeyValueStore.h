#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "engine/core/Fault.h"
#include "engine/core/Json.h"
#include "engine/services/Service.h"

namespace engine {

// Small persistent settings and progress: int, float and string entries by key.
// A typed read of a missing entry, or of one of another kind, gives the default.
class KeyValueStore : public Service<KeyValueStore> {
public:
    using Value = std::variant<int, float, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    virtual ~KeyValueStore() = default;

    int GetInt(const std::string& key, int defaultValue = 0) const { return Get(key, defaultValue); }
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const { return Get(key, defaultValue); }
    // A value that must lie from `lowest` to `highest` (a file edited by hand or damaged may hold
    // anything): one out of range is clamped into it, one of another kind or not finite gives the
    // default, and either is logged once per key. The stored value itself stays as it is.
    int GetInt(const std::string& key, int defaultValue, int lowest, int highest) const;
    float GetFloat(const std::string& key, float defaultValue, float lowest, float highest) const;
    std::string GetString(const std::string& key, std::string defaultValue = "") const { return Get(key, defaultValue); }
    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }
    bool HasKey(const std::string& key) const { return Find(key).has_value(); }

    virtual std::optional<Value> Find(const std::string& key) const = 0;
    virtual void Set(const std::string& key, Value value) = 0;
    // Entries that belong together (a level and the furthest level passed) go to disk in one
    // write, so that no crash between two writes leaves one without the other.
    virtual void SetAll(const Entries& values) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Every entry, for state dumps.
    virtual const Entries& All() const = 0;
    // The entries as one JSON object, ints and floats kept apart ({"Level": 3, "Volume": 1.0}).
    Json ToJson() const;

    // The local backend: a file in the data directory.
    static std::unique_ptr<KeyValueStore> CreateDefault();

protected:
    // The entries of a stored JSON object into `out`; those of kinds the store cannot hold (an
    // array, a bool, an int beyond 32 bits) are left out and named in the fault.
    static Fault EntriesFrom(const Json& document, Entries& out);
    // One entry as it is stored, ints and floats kept apart.
    static Json ValueJson(const Value& value);

private:
    template <class T>
    T Get(const std::string& key, T defaultValue) const {
        std::optional<Value> value = Find(key);
        const T* typed = value ? std::get_if<T>(&*value) : nullptr;
        return typed ? *typed : defaultValue;
    }
    template <class T>
    T GetInRange(const std::string& key, T defaultValue, T lowest, T highest) const;

    mutable std::set<std::string, std::less<>> warnedKeys;
};

}  // namespace engine
