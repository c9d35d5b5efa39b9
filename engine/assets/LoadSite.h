#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace engine {

class AssetDatabase;

// The file being read and what went wrong in it, as one line "file: /json/pointer: reason"; data
// that comes from no file (a test's, or a clip made in memory) has an empty file name and no prefix.
class LoadSite {
public:
    LoadSite(AssetDatabase& assets, std::string file, std::string asset = {})
        : database(assets), fileName(std::move(file)), assetName(std::move(asset)) {}
    // A site for data that comes from no file, on the current database.
    static LoadSite InMemory();

    AssetDatabase& Database() const { return database; }
    const std::string& File() const { return fileName; }
    // The name the asset being read goes by in data; empty for files that are no asset.
    const std::string& AssetName() const { return assetName; }

    // Keeps the first fault only: the later ones mostly follow from it. False, for the readers that
    // stop at a fault: `return site.Fail(at, "expected a number");`.
    bool Fail(const nlohmann::json::json_pointer& at, const std::string& reason);
    // A fault of the file as a whole ("file: reason"), or one whose reason names its own place.
    bool Fail(const std::string& reason);
    // False, with the fault kept, when `object` has a member not among `allowed`.
    bool CheckKeys(const Json& object, const Json::json_pointer& at, std::initializer_list<std::string_view> allowed);
    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }

private:
    AssetDatabase& database;
    std::string fileName;
    std::string assetName;
    std::string error;
};

}  // namespace engine
