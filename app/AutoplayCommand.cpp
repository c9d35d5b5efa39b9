/*
 * Plays the game with the bot as its player and turns the outcome into an exit code. RunAutoplay
 * readies the data folder, the assets, the bot and the engine, loads the first scene, then steps
 * the engine until the AutoplayWatch it added says the run is done. A fault while setting up
 * returns 2, a failure the watch saw returns 1. The store must be open before the starting level
 * is written to it, and both come before the scene load, so that the level is in place when the
 * game starts.
 */
#include "app/AutoplayCommand.h"

#include <memory>

#include <CLI/CLI.hpp>

#include "app/AutoplayWatch.h"
#include "app/OptionChecks.h"
#include "app/Runtime.h"
#include "app/Seed.h"
#include "app/TemporaryFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/LocalServices.h"
#include "game/bot/BotInput.h"
#include "game/bot/BotSkill.h"
#include "game/flow/StartScreen.h"

namespace horde {

std::vector<std::string> SkillNames() {
    std::vector<std::string> names;
    for (const BotSkill& skill : BotSkill::All()) names.emplace_back(skill.name);
    return names;
}

void AddAutoplayOptions(CLI::App& command, int& levels, std::optional<int>& level, std::string& skill, bool& memory) {
    command.add_option("--levels", levels, "levels the bot plays (default 3)")->check(CLI::Range(1, 100000));
    command.add_option("--level", level, "level to start at, stored as Level and LevelPassed first")->check(LevelNumber());
    command.add_option("--skill", skill, "how well the bot plays (default expert)")->check(CLI::IsMember(SkillNames()));
    command.add_flag("--memory", memory, "end each level line with the process's memory, for soak runs");
}

int RunAutoplay(const AutoplayOptions& options, const std::string& command, std::ostream& out, std::ostream& errors) {
    RegisterAllTypes();
    // The level lines are the report: the log stays off the console unless asked for.
    engine::Log::SetEcho(options.verbose);
    // Declared before the engine, so it is destroyed after it: the folder's object outlasts
    // everything that runs on its path.
    std::optional<TemporaryFolder> temporary;
    if (options.dataDir.empty()) temporary.emplace("horde-autoplay");
    if (temporary && temporary->fault) {
        errors << command << ": " << engine::OneLine(*temporary->fault) << "\n";
        return 2;
    }
    const std::filesystem::path dataDir = temporary ? temporary->path : std::filesystem::path(options.dataDir);

    std::shared_ptr<engine::AssetDatabase> assets;
    if (auto fault = OpenAssets(options.assetsDir, assets)) {
        errors << command << ": " << engine::OneLine(*fault) << "\n";
        return 2;
    }
    const BotSkill* skill = BotSkill::Named(options.skill);
    if (!skill) {
        errors << command << ": no bot skill is called \"" << options.skill << "\"\n";
        return 2;
    }
    const std::uint64_t seed = LaunchSeed(options.seed);
    engine::Engine engine({seed});
    auto input = std::make_unique<BotInput>(*skill, seed);
    // Taken before the input is moved away. Moving the pointer leaves the BotInput where it is, so
    // the reference holds for as long as the input lives.
    AutoplayBot& bot = input->Bot();
    auto loader = std::make_shared<engine::JsonSceneLoader>(assets);
    if (auto fault = SetUpGame(engine, *assets, loader, std::move(input))) {
        errors << command << ": " << engine::OneLine(*fault) << "\n";
        return 2;
    }
    engine::OpenLocalServices(dataDir);
    // A launch opens at the start screen, and the bot presses Start as a player does.
    StartScreen::awaitingStart = true;
    // Without --level the store keeps the progress it already has, which matters when a data
    // folder was given.
    if (options.level) engine::KeyValueStore::Current().SetAll({{"Level", *options.level}, {"LevelPassed", *options.level}});
    if (auto fault = engine.LoadSceneNow(0)) {
        errors << command << ": " << engine::OneLine(*fault) << "\n";
        return 2;
    }

    // The engine steps the watch as one of its systems, so Done() turns true inside a Step. This
    // loop ends on that alone, not on the quit request the watch also makes.
    AutoplayWatch& watch = engine.AddSystem<AutoplayWatch>(engine, bot, options.levels, command, out, options.memory);
    while (!watch.Done()) engine.Step();
    watch.Summary();
    if (watch.Failure()) {
        errors << command << ": " << *watch.Failure() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace horde
