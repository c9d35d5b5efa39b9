// clipgen: turns key pose descriptions into clip assets. Each description names its rig and the
// clip asset it writes ("rig": "humanoid/humanoid", "output": "humanoid/run").
// With --check nothing is written: it lists the clips that differ from their descriptions.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/KeyPoseClip.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/AssetDatabase.h"

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadText(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

// The clip file's path and text, or false with the reason printed.
bool Convert(const std::string& descriptionFile, std::filesystem::path& output, std::string& text) {
    // With exceptions turned off, bad JSON comes back as a discarded value. An unreadable file
    // ends up here too, because empty text is not valid JSON.
    const engine::Json description = engine::Json::parse(ReadText(descriptionFile), nullptr, false);
    if (description.is_discarded()) {
        std::fprintf(stderr, "%s: cannot be read as JSON\n", descriptionFile.c_str());
        return false;
    }
    // A missing key falls back to an empty string, so one test below covers both missing and empty
    // names.
    const std::string rigName = description.value("rig", "");
    const std::string outputName = description.value("output", "");
    if (rigName.empty() || outputName.empty()) {
        std::fprintf(stderr, "%s: /: needs \"rig\" and \"output\" asset names\n", descriptionFile.c_str());
        return false;
    }
    std::shared_ptr<const engine::Rig> rig;
    if (auto fault = engine::AnimationAssets::LoadRig(rigName, rig)) {
        std::fprintf(stderr, "%s: /rig: %s\n", descriptionFile.c_str(), fault->c_str());
        return false;
    }
    // Collects what goes wrong during the conversion, to be printed if no clip comes back.
    engine::LoadSite site(engine::AssetDatabase::Current(), descriptionFile);
    auto clip = engine::ClipFromKeyPoses(description, *rig, site);
    if (!clip) {
        std::fprintf(stderr, "%s\n", site.Error().c_str());
        return false;
    }
    // An output of "humanoid/run" becomes animation/humanoid/run.clip.json under the assets root.
    output = engine::AssetDatabase::Current().Root() / "animation" / (outputName + ".clip.json");
    text = engine::WriteClipJson(*clip);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes clip assets from key pose descriptions"};
    std::string assets = "assets";
    bool check = false;
    std::vector<std::string> descriptions;
    app.add_option("--assets", assets, "the assets folder");
    app.add_flag("--check", check, "only report clips that differ from their descriptions");
    app.add_option("descriptions", descriptions, "key pose description files")->required();
    // Returns from main by itself on bad arguments or a request for help.
    CLI11_PARSE(app, argc, argv);

    engine::RegisterAnimTypes();
    // Convert loads and builds paths through the current database, so this must come before the
    // loop.
    engine::AssetDatabase::Use(std::make_shared<engine::AssetDatabase>(assets));
    int failures = 0;
    // A failing description is counted and the rest are still handled; a single failure makes the
    // exit code 1.
    for (const std::string& file : descriptions) {
        std::filesystem::path output;
        std::string text;
        if (!Convert(file, output, text)) {
            ++failures;
        } else if (check) {
            // The comparison is exact, down to white space. A clip that does not exist yet reads
            // as empty and so is reported as out of date.
            if (ReadText(output.string()) != text) {
                std::printf("%s: out of date with %s\n", output.c_str(), file.c_str());
                ++failures;
            }
        } else if (!(std::ofstream(output) << text)) {
            // Opening a file for writing does not create folders, so an output whose folder is
            // absent ends here.
            std::fprintf(stderr, "%s: cannot be written\n", output.c_str());
            ++failures;
        } else {
            std::printf("wrote %s\n", output.c_str());
        }
    }
    return failures == 0 ? 0 : 1;
}
