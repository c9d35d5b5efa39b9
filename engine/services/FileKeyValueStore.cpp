/*
 * Keeps the entries in memory, filled once from a JSON file at construction. Lookups are answered
 * from the map alone, while a change goes into the map first and then rewrites the whole file.
 * Unreadable content is renamed out of the way; content that is only partly usable is copied,
 * because the loaded remainder goes on living under the original name.
 */
#include "engine/services/FileKeyValueStore.h"

#include <chrono>
#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "engine/core/RegularFile.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/ServiceFaults.h"

namespace engine {

namespace {
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // UTC and no colons, so names sort by time whatever the local zone and are valid file names.
    // The text takes 16 characters and a terminator, well inside the buffer.
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::CreateDefault() {
    return std::make_unique<FileKeyValueStore>(DataDirectory::Get() / FileKeyValueStore::fileName);
}

FileKeyValueStore::FileKeyValueStore(std::filesystem::path storeFile) : file(std::move(storeFile)) { Load(); }

void FileKeyValueStore::Load() {
    AtomicFile::RemoveAbandoned(file);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // A missing file is an ordinary first run: the store stays empty and nothing is reported.
    if (!std::filesystem::exists(status)) return;
    // A folder or a pipe in the file's place is no damaged store: it is not ours to move aside,
    // and opening a pipe would wait for a writer for ever.
    if (!std::filesystem::is_regular_file(status))
        return ServiceFaults::Report(
            fmt::format("{}: is not a regular file; starting with an empty store that cannot be saved", file.string()));
    std::string text;
    if (Fault fault = ReadRegularFile(file, kMaxFileBytes, text)) return MoveAside(*fault);

    Json document;
    if (Fault fault = ParseJson(text, document)) return MoveAside("not valid JSON: " + *fault);
    // Text such as [1, 2] parses without a fault but has no keys to read entries from.
    if (!document.is_object()) return MoveAside("expected a JSON object of entries");
    // One entry the store cannot hold costs that entry only; the file as it was is kept beside.
    if (Fault leftOut = EntriesFrom(document, entries)) CopyAside(*leftOut);
}

std::filesystem::path FileKeyValueStore::AsideName() const {
    std::filesystem::path aside = file.string() + ".damaged-" + UtcStamp();
    std::error_code error;
    // Two files set aside within one second would share a name, so the second gets -2, the next
    // -3. If the existence check itself fails it gives false, which ends the loop.
    for (int n = 2; std::filesystem::exists(aside, error); ++n)
        aside = file.string() + ".damaged-" + UtcStamp() + "-" + std::to_string(n);
    return aside;
}

void FileKeyValueStore::CopyAside(const std::string& fault) {
    const std::filesystem::path aside = AsideName();
    std::error_code error;
    // Without an overwrite option the copy fails rather than replace a file already there. It has
    // to happen while loading, since the next save writes only the entries that were kept.
    std::filesystem::copy_file(file, aside, error);
    if (error)
        ServiceFaults::Report(fmt::format("{}: {}; left out, and the file could not be copied aside ({})", file.string(),
                                          fault, error.message()));
    else
        ServiceFaults::Warn(fmt::format("{}: {}; left out, the rest kept, the file as it was copied to {}", file.string(),
                                        fault, aside.string()));
}

void FileKeyValueStore::MoveAside(const std::string& fault) {
    const std::filesystem::path aside = AsideName();
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error)
        ServiceFaults::Report(fmt::format("{}: {}; could not move it aside ({}), starting with an empty store",
                                          file.string(), fault, error.message()));
    else
        ServiceFaults::Report(
            fmt::format("{}: {}; moved aside to {}, starting with an empty store", file.string(), fault, aside.string()));
}

std::optional<KeyValueStore::Value> FileKeyValueStore::Find(const std::string& key) const {
    auto found = entries.find(key);
    if (found == entries.end()) return std::nullopt;
    return found->second;
}

void FileKeyValueStore::Set(const std::string& key, Value value) {
    entries[key] = std::move(value);
    Save();
}

void FileKeyValueStore::SetAll(const Entries& values) {
    // A plain insert would leave the old value of an existing key in place. Saving waits until the
    // loop is done, so the batch reaches the disk together.
    for (const auto& [key, value] : values) entries.insert_or_assign(key, value);
    Save();
}

void FileKeyValueStore::DeleteKey(const std::string& key) {
    // Erasing an absent key returns 0, and the disk is left alone.
    if (entries.erase(key)) Save();
}

void FileKeyValueStore::Save() {
    // The replace handler turns invalid UTF-8 into replacement characters; the default one would
    // throw in the middle of a save.
    Fault fault = AtomicFile::Write(file, ToJson().dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
    // One report per run of failures: the values stay in memory and go out with the next write
    // that succeeds.
    if (fault && !saveFailing) ServiceFaults::Report("key-value store not saved: " + *fault);
    // A successful write clears the flag, so a later run of failures is reported anew.
    saveFailing = fault.has_value();
}

}  // namespace engine
