#pragma once

#include <filesystem>

#include "engine/services/KeyValueStore.h"

namespace engine {

// The store as one JSON object on disk ({"Level": 3, "Volume": 0.5, "Name": "x"}), replaced
// atomically on every write. A file that cannot be read back is moved aside with a timestamp,
// reported once, and the store starts empty; one whose entries are partly of kinds the store
// cannot hold (an array, a bool, an int beyond 32 bits) keeps the others and is copied aside,
// with one warning. Nothing is deleted, nothing is silently dropped.
class FileKeyValueStore : public KeyValueStore {
public:
    explicit FileKeyValueStore(std::filesystem::path file);

    static constexpr const char* fileName = "store.json";
    // A few settings and counters take a few hundred bytes; a longer file is no store of ours.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    std::optional<Value> Find(const std::string& key) const override;
    void Set(const std::string& key, Value value) override;
    void SetAll(const Entries& values) override;
    void DeleteKey(const std::string& key) override;
    const Entries& All() const override { return entries; }

private:
    void Load();
    std::filesystem::path AsideName() const;
    void MoveAside(const std::string& fault);
    void CopyAside(const std::string& fault);
    void Save();

    std::filesystem::path file;
    Entries entries;
    bool saveFailing = false;
};

}  // namespace engine
