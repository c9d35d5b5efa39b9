#include "engine/services/FileKeyValueStore.h"

#include <chrono>
#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "engine/core/RegularFile.h"
#include "engine/reflect/Codec.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/ServiceFaults.h"

namespace engine {

namespace {
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

Fault ParseEntry(const std::string& key, const Json& in, KeyValueStore::Entries& out) {
    if (in.is_number()) {
        int integer = 0;
        float number = 0;
        Fault fault = in.is_number_integer() ? IntegerFrom(in, integer) : FiniteFrom(in, number);
        if (fault) return "entry '" + key + "': " + *fault;
        if (in.is_number_integer()) out[key] = integer;
        else out[key] = number;
    } else if (in.is_string()) {
        out[key] = in.get<std::string>();
    } else {
        return "entry '" + key + "': expected an int, a float or a string";
    }
    return {};
}

}  // namespace

Json KeyValueStore::ToJson() const {
    Json document = Json::object();
    for (const auto& [key, value] : All())
        document[key] = std::visit([](const auto& v) -> Json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) return FloatJson(v);
            else return v;
        }, value);
    return document;
}

std::unique_ptr<KeyValueStore> KeyValueStore::CreateDefault() {
    return std::make_unique<FileKeyValueStore>(DataDirectory::Get() / FileKeyValueStore::fileName);
}

FileKeyValueStore::FileKeyValueStore(std::filesystem::path storeFile) : file(std::move(storeFile)) { Load(); }

void FileKeyValueStore::Load() {
    AtomicFile::RemoveAbandoned(file);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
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
    if (!document.is_object()) return MoveAside("expected a JSON object of entries");
    // One entry the store cannot hold costs that entry only; the file as it was is kept beside.
    std::string leftOut;
    for (const auto& [key, value] : document.items())
        if (Fault fault = ParseEntry(key, value, entries)) leftOut += (leftOut.empty() ? "" : "; ") + *fault;
    if (!leftOut.empty()) CopyAside(leftOut);
}

std::filesystem::path FileKeyValueStore::AsideName() const {
    std::filesystem::path aside = file.string() + ".damaged-" + UtcStamp();
    std::error_code error;
    for (int n = 2; std::filesystem::exists(aside, error); ++n)
        aside = file.string() + ".damaged-" + UtcStamp() + "-" + std::to_string(n);
    return aside;
}

void FileKeyValueStore::CopyAside(const std::string& fault) {
    const std::filesystem::path aside = AsideName();
    std::error_code error;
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
    for (const auto& [key, value] : values) entries.insert_or_assign(key, value);
    Save();
}

void FileKeyValueStore::DeleteKey(const std::string& key) {
    if (entries.erase(key)) Save();
}

void FileKeyValueStore::Save() {
    Fault fault = AtomicFile::Write(file, ToJson().dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
    // One report per run of failures: the values stay in memory and go out with the next write
    // that succeeds.
    if (fault && !saveFailing) ServiceFaults::Report("key-value store not saved: " + *fault);
    saveFailing = fault.has_value();
}

}  // namespace engine
