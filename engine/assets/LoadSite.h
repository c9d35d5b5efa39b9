#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class AssetDatabase;

// The file being read and what went wrong in it, as one line "file: /json/pointer: reason".
class LoadSite {
public:
    LoadSite(AssetDatabase& assets, std::string file) : database(assets), fileName(std::move(file)) {}

    AssetDatabase& Database() const { return database; }
    const std::string& File() const { return fileName; }

    // Keeps the first fault only: the later ones mostly follow from it.
    void Fail(const nlohmann::json::json_pointer& at, const std::string& reason);
    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }

private:
    AssetDatabase& database;
    std::string fileName;
    std::string error;
};

}  // namespace engine
