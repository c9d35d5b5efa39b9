#include "engine/services/web/BrowserKeyValueStore.h"

#include <cstdlib>
#include <ctime>

#include <emscripten.h>
#include <fmt/format.h>

#include "engine/services/FileKeyValueStore.h"
#include "engine/services/ServiceFaults.h"

namespace engine {

namespace {
// localStorage throws where the browser keeps the page from storing anything.
EM_JS(int, StorageAvailable, (), {
    try {
        return typeof localStorage !== 'undefined' && localStorage !== null ? 1 : 0;
    } catch (error) {
        return 0;
    }
});

// The item's text in memory the caller frees, or null when there is no such item.
EM_JS(char*, ReadItem, (const char* name), {
    var text = localStorage.getItem(UTF8ToString(name));
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

// The browser's message when it refuses (storage full, or turned off since), or null.
EM_JS(char*, WriteItem, (const char* name, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 0;
    } catch (error) {
        var message = String(error), size = lengthBytesUTF8(message) + 1;
        var copy = _malloc(size);
        stringToUTF8(message, copy, size);
        return copy;
    }
});

std::optional<std::string> Taken(char* text) {
    if (!text) return std::nullopt;
    std::string taken(text);
    std::free(text);
    return taken;
}

std::optional<std::string> Read(const char* name) { return Taken(ReadItem(name)); }
std::optional<std::string> WriteText(const std::string& name, const std::string& text) {
    return Taken(WriteItem(name.c_str(), text.c_str()));
}

}  // namespace

std::unique_ptr<KeyValueStore> BrowserKeyValueStore::Open(const std::filesystem::path& earlierFile) {
    if (!StorageAvailable()) return nullptr;
    const bool first = !Read(itemName);
    std::unique_ptr<BrowserKeyValueStore> store(new BrowserKeyValueStore());
    std::error_code error;
    if (first && std::filesystem::exists(earlierFile, error)) {
        FileKeyValueStore earlier(earlierFile);
        if (!earlier.All().empty()) store->SetAll(earlier.All());
    }
    return store;
}

BrowserKeyValueStore::BrowserKeyValueStore() {
    if (Fault leftOut = EntriesFrom(Stored(), entries))
        ServiceFaults::Warn(fmt::format("localStorage '{}': {}; left out, kept in storage as they are", itemName, *leftOut));
}

Json BrowserKeyValueStore::Stored() {
    const std::optional<std::string> text = Read(itemName);
    if (!text) return Json::object();
    Json document;
    Fault fault = text->size() > FileKeyValueStore::kMaxFileBytes ? Fault("longer than any store of ours")
                                                                  : ParseJson(*text, document);
    if (!fault && !document.is_object()) fault = "expected a JSON object of entries";
    if (!fault) return document;
    const std::string aside = fmt::format("{}.damaged-{}", itemName, static_cast<long long>(std::time(nullptr)));
    const std::optional<std::string> refused = WriteText(aside, *text);
    ServiceFaults::Report(refused ? fmt::format("localStorage '{}': {}; could not be kept aside ({}), starting empty",
                                                itemName, *fault, *refused)
                                  : fmt::format("localStorage '{}': {}; kept aside as '{}', starting empty", itemName,
                                                *fault, aside));
    return Json::object();
}

std::optional<KeyValueStore::Value> BrowserKeyValueStore::Find(const std::string& key) const {
    auto found = entries.find(key);
    if (found == entries.end()) return std::nullopt;
    return found->second;
}

void BrowserKeyValueStore::Set(const std::string& key, Value value) {
    entries[key] = std::move(value);
    unsaved.insert(key);
    Save();
}

void BrowserKeyValueStore::SetAll(const Entries& values) {
    for (const auto& [key, value] : values) {
        entries.insert_or_assign(key, value);
        unsaved.insert(key);
    }
    Save();
}

void BrowserKeyValueStore::DeleteKey(const std::string& key) {
    if (!entries.erase(key)) return;
    unsaved.insert(key);
    Save();
}

// Read and written in one go, with nothing of the page's own running between: the other tabs'
// keys stay as they were stored a moment ago.
void BrowserKeyValueStore::Save() {
    Json document = Stored();
    for (const std::string& key : unsaved) {
        auto found = entries.find(key);
        if (found != entries.end()) document[key] = ValueJson(found->second);
        else document.erase(key);
    }
    const std::optional<std::string> refused =
        WriteText(itemName, document.dump(-1, ' ', false, Json::error_handler_t::replace));
    // One report per run of failures: the values stay in memory and go out with the next write
    // that succeeds.
    if (refused && !saveFailing) ServiceFaults::Report(fmt::format("key-value store not saved: {}", *refused));
    saveFailing = refused.has_value();
    if (!refused) unsaved.clear();
}

}  // namespace engine
