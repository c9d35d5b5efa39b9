#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/services/KeyValueStore.h"

namespace engine {

// The store in the browser's localStorage: one JSON object under one item, shared by every tab of
// the page. A write takes the item as it stands at that moment and changes only the keys this tab
// set or deleted, so a second tab saving its own first-run hint keeps the first tab's level. The
// tab's own entries are read once, at the start, as a file store's are.
class BrowserKeyValueStore : public KeyValueStore {
public:
    static constexpr const char* itemName = "horde-store";

    // The page's store, or nothing where there is no localStorage (node, storage turned off). The
    // first time, it takes over the store file that earlier builds kept in the data folder.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& earlierFile);

    std::optional<Value> Find(const std::string& key) const override;
    void Set(const std::string& key, Value value) override;
    void SetAll(const Entries& values) override;
    void DeleteKey(const std::string& key) override;
    const Entries& All() const override { return entries; }

private:
    BrowserKeyValueStore();
    // The item as it is in storage now; one that cannot be read back is kept aside under a
    // name of its own, reported, and taken as empty.
    static Json Stored();
    void Save();

    Entries entries;
    std::set<std::string, std::less<>> unsaved;  // keys set or deleted since the last write that went through
    bool saveFailing = false;
};

}  // namespace engine
