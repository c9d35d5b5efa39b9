/*
 * Plays stretches of the game through the simulator and checks the JSON snapshots, called dumps,
 * that each run leaves behind. The fixture turns a script name, scene, object selection and data
 * directory into simulator options, and gets back a map from dump name to dump. Static helpers
 * then walk a dump from objects to components to fields or state, addressing an object by its full
 * path. The dumps hold references between objects as paths too, so tests feed one lookup's result
 * into the next. A lookup that finds nothing records a test failure at once and hands back an
 * empty value. Runs share stored progress only where a test passes them the same data directory.
 */
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "tests/app/SimDumps.h"
#include "tests/engine/assets/Scratch.h"

namespace {

using engine::Json;

// The game's own scripts of tests/data/scripts, run on the main street and the boss street as
// `horde sim` runs them.
class GameScriptsTest : public sim_dumps::SimTest {
protected:
    // The dumps of a run of `script` on a build index (the main street unless told), by name,
    // of the objects the selectors pick (all of them unless told).
    std::map<std::string, Json> Dumps(const std::string& script, int scene = 1, std::vector<std::string> select = {},
                                      const std::string& dataDir = "") {
        // Each call plays the whole script again from the start, so a test that needs several
        // dumps of one run should call this once and keep the map.
        horde::SimOptions options;
        options.scene = scene;
        // The boss of level 27 on has the whole health the boss scripts are timed for.
        if (scene == 3) options.level = 27;
        // The selection only narrows the dumped objects: the tests still read statics, the time
        // scale, analytics and audio from dumps made with a narrow one.
        options.select = std::move(select);
        // The source directory and the folder name are joined as adjacent string literals, so
        // HORDE_SOURCE_DIR has to be defined as a quoted string.
        options.script = HORDE_SOURCE_DIR "/tests/data/scripts/" + script;
        // Named after the script, so that runs of different scripts ask for different scratch
        // files.
        options.dump = probe::Scratch(script + ".dump.json");
        options.dataDir = dataDir;
        return sim_dumps::Run(options);
    }
    // The named dump of a run of `script` on build index 1.
    Json Run(const std::string& script, const std::string& dumpName) {
        // The map has to stay in a local while `found` points into it; the chosen dump is copied
        // out on return.
        const std::map<std::string, Json> named = Dumps(script);
        if (const auto found = named.find(dumpName); found != named.end()) return found->second;
        // ADD_FAILURE marks the test as failed but does not leave the function, so a value must
        // still be returned.
        ADD_FAILURE() << "no dump named " << dumpName;
        return {};
    }
    // The field of the first component of that type on the object at `path`.
    static Json Field(const Json& dump, const std::string& path, const std::string& type, const std::string& field) {
        // The path must match exactly. If an object at that path lacks the component, the search
        // goes on to later objects with the same path, whereas State and Enabled look only at the
        // first one.
        for (const Json& object : dump["objects"]) {
            if (object["path"] != path) continue;
            for (const Json& component : object["components"])
                if (component["type"] == type) return component["fields"][field];
        }
        ADD_FAILURE() << "no " << type << " on " << path;
        return {};
    }
    // The read-only state of the first component of that type on the object at `path`.
    static Json State(const Json& dump, const std::string& path, const std::string& type) {
        // ObjectAt returns by value, so the object is kept in a local. Looping straight over a
        // member of the temporary would read freed memory.
        const Json object = ObjectAt(dump, path);
        // A component that is there but dumps no state gives null without a failure; only a
        // missing component counts as one.
        for (const Json& component : object["components"])
            if (component["type"] == type) return component.value("state", Json());
        ADD_FAILURE() << "no " << type << " on " << path;
        return {};
    }
    // Reads the component's own enabled flag, which is separate from the object's active flag that
    // Active reads. The first component of the type decides.
    static bool Enabled(const Json& dump, const std::string& path, const std::string& type) {
        const Json object = ObjectAt(dump, path);
        for (const Json& component : object["components"])
            if (component["type"] == type) return component["enabled"].get<bool>();
        ADD_FAILURE() << "no " << type << " on " << path;
        return false;
    }
    static bool Active(const Json& dump, const std::string& path) { return ObjectAt(dump, path)["active"].get<bool>(); }
    // Returns a copy of the first object at the path. A missing path is a test failure here, so a
    // test that expects an object to be absent has to scan the objects itself.
    static Json ObjectAt(const Json& dump, const std::string& path) {
        for (const Json& object : dump["objects"])
            if (object["path"] == path) return object;
        ADD_FAILURE() << "no " << path;
        return {};
    }
    // Every label text below `under`, in hierarchy order.
    static std::vector<std::string> Labels(const Json& dump, const std::string& under) {
        std::vector<std::string> texts;
        for (const Json& object : dump["objects"]) {
            // rfind with start 0 can only match at the beginning, which makes it a prefix test.
            // The prefix is plain text: "/A/B" also takes in "/A/B" itself and "/A/Bc", while
            // "/A/B/" takes in only what lies below it.
            if (object["path"].get<std::string>().rfind(under, 0) != 0) continue;
            for (const Json& component : object["components"])
                if (component["type"] == "Label") texts.push_back(component["fields"]["text"]);
        }
        return texts;
    }
};

TEST_F(GameScriptsTest, TheWinTallyCountsTheLevelsStatistics) {
    const Json tally = Run("win_tally.json", "tally");
    const Json& statics = tally["statics"];
    ASSERT_TRUE(statics.contains("UIInstance.instance"));
    // The static holds the path of the screen's object, which is then used to look up the fields
    // of its UIInstance component.
    const std::string screen = statics["UIInstance.instance"].get<std::string>();
    std::vector<std::string> rows;
    // `resultTexts` is a list of label paths, so each entry needs a second lookup for its text.
    // The loop runs over the returned value itself, whose lifetime the range-for extends, so no
    // local is needed.
    for (const Json& path : Field(tally, screen, "UIInstance", "resultTexts")) rows.push_back(Field(tally, path, "Label", "text"));
    EXPECT_EQ(rows, (std::vector<std::string>{"3 / 5", "10 / 12", "2 / 2", "1 / 3"}));
    std::vector<std::string> coins;
    for (const Json& path : Field(tally, screen, "UIInstance", "resultTexts")) {
        // The trailing slash leaves out the row's own label, so that only the coin label beneath
        // it is found.
        const std::vector<std::string> below = Labels(tally, path.get<std::string>() + "/");
        // Stops the test before `below[0]` is read from an empty list.
        ASSERT_EQ(below.size(), 1u) << path;
        coins.push_back(below[0]);
    }
    EXPECT_EQ(coins, (std::vector<std::string>{"+ 300", "+ 20", "+ 30", "+ 5"}));
    // The total is the sum of the four coin rows: 300 + 20 + 30 + 5 = 355.
    EXPECT_EQ(Field(tally, Field(tally, screen, "UIInstance", "resultMoney"), "Label", "text"), "355");
    EXPECT_EQ(ObjectAt(tally, Field(tally, screen, "UIInstance", "completebutton"))["active"], true);
}

TEST_F(GameScriptsTest, LosingShowsFailedAndReportsIt) {
    const Json failed = Run("lose.json", "failed");
    const std::string screen = failed["statics"]["UIInstance.instance"].get<std::string>();
    const std::string panel = Field(failed, screen, "UIInstance", "loosePanel");
    EXPECT_EQ(ObjectAt(failed, panel)["active"], true);
    EXPECT_EQ(Labels(failed, panel + "/").front(), "FAILED");
    const Json& events = failed["analytics"];
    // Exactly two events, asserted first because the next lines index the second one.
    ASSERT_EQ(events.size(), 2u);
    // The two spaces are part of the event's name, and the comparison is exact.
    EXPECT_EQ(events[1]["name"], "level_failed  1");
    // Comparing with nullptr checks for a JSON null, meaning the event carries no parameters.
    EXPECT_EQ(events[1]["params"], nullptr);
    // Compares the whole list, so a second haptic or one of another strength fails as well.
    EXPECT_EQ(failed["haptics"], Json::array({"heavy"}));
}

// What a player sees of a flinch and of the truck catching fire, read from the dumps alone.
TEST_F(GameScriptsTest, AFlinchAndTheTrucksRedFlashShowInTheDumps) {
    const std::string zombie = "/Zombie Normal 1";
    // Not const, because operator[] on a map may insert. A later insertion leaves references to
    // other entries valid, so `flinching`, `red` and `over` can be held while more names are
    // looked up.
    std::map<std::string, Json> dumps = Dumps("hit_and_flash.json");
    const Json& flinching = dumps["flinching"];
    const Json animator = State(flinching, zombie, "Animator");
    EXPECT_EQ(animator["parameters"]["Hit"], true);
    EXPECT_EQ(animator["layers"][0]["state"], "Hit");

    const Json& red = dumps["red"];
    const Json colour = State(red, "/Truck/Body", "MeshRenderer")["color"];
    // Red near 1 and green near 0, each within 0.001, since the colour is a floating-point value.
    EXPECT_NEAR(colour[0].get<double>(), 1.0, 1e-3);
    EXPECT_NEAR(colour[1].get<double>(), 0.0, 1e-3);
    EXPECT_EQ(State(red, zombie, "Animator")["parameters"]["Hit"], false) << "a flinch lasts a quarter second";

    const Json& over = dumps["over"];
    EXPECT_EQ(State(over, zombie, "Animator")["layers"][0]["state"], "Idle");
    EXPECT_EQ(State(over, "/Truck/Body", "MeshRenderer")["color"],
              State(dumps["before"], "/Truck/Body", "MeshRenderer")["color"])
        << "back to the paint it had";
    // Compared with the dump taken before the fire rather than with a fixed number, so the check
    // holds whatever budget the truck starts with.
    EXPECT_EQ(Field(over, "/Truck", "PlayerTruck", "shootsToKill"), Field(dumps["before"], "/Truck", "PlayerTruck", "shootsToKill").get<int>() - 2)
        << "the fire costs two";
}

TEST_F(GameScriptsTest, AZombieCarEntersChasesTheTruckShootsItAndIsWreckedOnce) {
    std::map<std::string, Json> dumps = Dumps("zombie_car.json");
    const Json entered = ObjectAt(dumps["entered"], "/Car R");
    // Accepts x from 2.9 to 3.5.
    EXPECT_NEAR(entered["position"][0].get<double>(), 3.2, 0.3) << "not in its lane";
    EXPECT_EQ(dumps["entered"]["statics"]["SpawnManager.spawndeCars"], 1);

    const Json& driving = dumps["driving"];
    // Index 2 is the z coordinate, so the gap is positive when the car's z is the greater one.
    const double gap = ObjectAt(driving, "/Car R")["position"][2].get<double>() - ObjectAt(driving, "/Truck")["position"][2].get<double>();
    // Accepts a gap from -1.5 to 4.5, so the car may be somewhat to either side of the truck along
    // z.
    EXPECT_NEAR(gap, 1.5, 3.0) << "not level with the truck";
    EXPECT_EQ(driving["statics"]["SpawnManager.cars"].size(), 1u);
    // The budget has to have dropped below 95.
    EXPECT_LT(Field(driving, "/Truck", "PlayerTruck", "shootsToKill"), 100 - 5) << "the bot's bullets missed the truck";

    const Json& wrecked = dumps["wrecked"];
    EXPECT_EQ(wrecked["statics"]["SpawnManager.killedCars"], 1);
    EXPECT_EQ(wrecked["statics"]["SpawnManager.killedMarodeurs"], 2);
    // The wreck must leave the list that held one car in the driving dump, while `killedCars`
    // stays at exactly 1.
    EXPECT_TRUE(wrecked["statics"]["SpawnManager.cars"].empty());
    EXPECT_EQ(ObjectAt(wrecked, "/Car R/Explosion")["active"], true);
}

TEST_F(GameScriptsTest, TheNextButtonGoesOnToTheNextLevel) {
    const Json next = Run("win_next.json", "next level");
    EXPECT_EQ(next["scene"]["index"], 2);
    EXPECT_EQ(next["store"]["Level"], 2);
}

TEST_F(GameScriptsTest, TheTruckDrivesIntoTheFinishAndTheFallenCameraOpensTheWinScreen) {
    // A const map is read with `at`, which throws on a missing name, so a dump the script did not
    // make fails the test instead of reading as an empty value.
    const std::map<std::string, Json> dumps = Dumps("finish.json");
    const std::string camera = "/Win Zone/Camera Mast/Finish Camera";
    const Json& driving = dumps.at("driving");
    EXPECT_EQ(ObjectAt(driving, camera)["active"], false);
    EXPECT_EQ(ObjectAt(driving, "/Street Camera")["active"], true);

    const Json& tally = dumps.at("tally");
    EXPECT_EQ(ObjectAt(tally, "/Street Camera")["active"], false);
    EXPECT_EQ(ObjectAt(tally, camera)["active"], true);
    // An angle of 270 degrees about z is the same turn as -90.
    EXPECT_NEAR(ObjectAt(tally, camera)["localEuler"][2].get<double>(), 270.0, 0.01) << "lying on its side";
    EXPECT_NEAR(ObjectAt(tally, camera)["localPosition"][1].get<double>(), 0.0, 1e-3);
    // ObjectAt gives a copy, kept here: a loop over a member of the temporary would outlive it.
    const Json finishCamera = ObjectAt(tally, camera);
    for (const Json& component : finishCamera["components"]) {
        if (component["type"] == "BrokenGlassEffect") {
            EXPECT_EQ(component["enabled"], true) << "the glass cracked";
        }
    }
    const Json truck = ObjectAt(tally, "/Truck");
    // The component must be gone from the object altogether, not merely disabled, as the dumps
    // list disabled components with their flag.
    for (const Json& component : truck["components"]) EXPECT_NE(component["type"], "PlayerTruck");
    const Json gunner = ObjectAt(tally, "/Truck/Gun Mount/Gunner");
    for (const Json& component : gunner["components"]) EXPECT_NE(component["type"], "Shooting");
    const std::string screen = tally["statics"]["UIInstance.instance"].get<std::string>();
    EXPECT_EQ(ObjectAt(tally, Field(tally, screen, "UIInstance", "completebutton"))["active"], true);
    EXPECT_EQ(tally["statics"]["SpawnManager.spawnedZombies"], 7) << "the seven runners took part";

    const Json& next = dumps.at("next level");
    EXPECT_EQ(next["scene"]["index"], 2);
    EXPECT_EQ(next["store"]["Level"], 2);
}

TEST_F(GameScriptsTest, TheRestartButtonPlaysTheStreetAgain) {
    const Json again = Run("lose_restart.json", "end");
    EXPECT_EQ(again["scene"]["index"], 1);
    // The last event is the one logged by the restart; its name ends in two spaces.
    EXPECT_EQ(again["analytics"].back()["name"], "level_start  ");
    // The parameters are dumped as one string, so the second play is recognised by searching for
    // its count within the text.
    EXPECT_NE(again["analytics"].back()["params"].get<std::string>().find("level_count2"), std::string::npos);
}

TEST_F(GameScriptsTest, TheSlowMotionToggleSwitchesTheTimeScale) {
    // Each Run is a full simulation of its own, so the two speeds are read from two separate runs
    // of the same script.
    EXPECT_FLOAT_EQ(Run("slowmo_toggle.json", "slow motion")["timeScale"].get<float>(), 0.25f);
    EXPECT_FLOAT_EQ(Run("slowmo_toggle.json", "normal speed")["timeScale"].get<float>(), 1.0f);
}

// A far head shot on a zombie standing on the main street, then ten shots into another's body.
TEST_F(GameScriptsTest, AFarHeadShotPlaysInSlowMotionAndKills) {
    const std::string gun = "/Truck/Gun Mount/Gunner";
    const std::string zombie = "/Zombie Normal 5";
    const std::map<std::string, Json> dumps = Dumps("head_shot.json");
    const Json slow = dumps.at("slow motion");
    // The expected scale is read from the gun's own field, so tuning it does not break the test.
    EXPECT_FLOAT_EQ(slow["timeScale"].get<float>(), Field(slow, gun, "Shooting", "slowDownScale").get<float>());
    // The physics step shrinks with the time scale, which keeps the number of steps per real
    // second the same. A scale of 0.25 would give a step of 0.005.
    EXPECT_FLOAT_EQ(slow["fixedDeltaTime"].get<float>(), 0.02f * slow["timeScale"].get<float>());
    EXPECT_EQ(ObjectAt(slow, "/Truck/Bullet Camera")["active"], true);
    EXPECT_EQ(ObjectAt(slow, "/Street Camera")["active"], false);

    const Json headOff = dumps.at("head off");
    EXPECT_EQ(Field(headOff, zombie, "Zombie", "_aliveState"), "Dead");
    EXPECT_EQ(headOff["statics"]["SpawnManager.killedZombies"], 1);
    // Scanned by hand because ObjectAt would report the absence of this path as a failure, and
    // absence is what is wanted here.
    bool headUnderTheZombie = false;
    for (const Json& object : headOff["objects"])
        headUnderTheZombie |= object["path"] == zombie + "/Hips/Spine/Chest/Neck/Head/HitBox/Limb";
    EXPECT_FALSE(headUnderTheZombie) << "the head flew off on its own";
    // Once torn off, the limb is found at the top of the hierarchy instead of under the zombie's
    // head.
    EXPECT_EQ(ObjectAt(headOff, "/Limb")["active"], true);

    const Json normal = dumps.at("normal time");  // 6.1 s after the shot
    EXPECT_EQ(normal["timeScale"].get<float>(), 1.0f);
    EXPECT_EQ(normal["fixedDeltaTime"].get<float>(), 0.02f);
    EXPECT_LT(ObjectAt(normal, zombie + "/Hips")["position"][1].get<float>(), 0.5f) << "fallen in its death clip";

    const Json onBody = dumps.at("on the body");
    // `currentBullet` counts the shots fired from the magazine: 0 before the first, 10 when it is
    // spent, and 0 again after the reload.
    EXPECT_EQ(Field(onBody, gun, "Shooting", "currentBullet"), 0);
    const Json reloading = dumps.at("reloading");
    EXPECT_EQ(Field(reloading, gun, "Shooting", "currentBullet"), 10) << "ten shots";
    EXPECT_EQ(ObjectAt(reloading, "/HUD/Reload")["active"], true);
    // The hit box did register a hit, so the zombie being still alive means that body shots were
    // taken and survived, not that they missed.
    EXPECT_EQ(Field(reloading, "/Zombie Acid 2/Hips/Spine/HitBox", "CollisionController", "collided"), true);
    EXPECT_EQ(Field(reloading, "/Zombie Acid 2", "Zombie", "_aliveState"), "Alive");
    const Json reloaded = dumps.at("reloaded");
    EXPECT_EQ(Field(reloaded, gun, "Shooting", "currentBullet"), 0);
    EXPECT_EQ(ObjectAt(reloaded, "/HUD/Reload")["active"], false);
    for (int i = 0; i < 10; ++i) {
        const std::string icon = "/HUD/Magazine/Bullet " + std::to_string(i);
        // Opaque black marks a spent bullet in the magazine display, opaque white a loaded one.
        // All ten icons must change and change back.
        EXPECT_EQ(Field(reloading, icon, "Image", "color"), Json::array({0.0, 0.0, 0.0, 1.0})) << icon;
        EXPECT_EQ(Field(reloaded, icon, "Image", "color"), Json::array({1.0, 1.0, 1.0, 1.0})) << icon;
    }
}

// Held on the boss from the start, the crosshair wins the level: the boss falls, counts as the
// level's one saved citizen, the truck stops and the win panel opens three seconds after the fall.
TEST_F(GameScriptsTest, HoldingTheCrosshairOnTheBossWinsTheBossStreet) {
    const std::map<std::string, Json> dumps = Dumps("boss_win.json", 3, {"/Boss", "/Truck", "/HUD/Win Panel"});
    // Negative means that no fall has been seen yet; game times are compared only once it is set.
    double fell = -1.0;
    // The map is sorted by name as text, where "10" comes before "2", so the first match need not
    // be the earliest. The smallest game time among the dumps with no health left is taken
    // instead.
    for (const auto& [name, dump] : dumps) {
        if (name == "end" || Field(dump, "/Boss", "BossController", "health").get<float>() > 0.0f) continue;
        if (fell < 0.0 || dump["gameTime"].get<double>() < fell) fell = dump["gameTime"].get<double>();
    }
    ASSERT_GE(fell, 0.0) << "the boss never fell";
    for (const auto& [name, dump] : dumps) {
        if (name == "end") continue;
        // Measured from the first dump that shows the fall, so it is only as exact as the dumps
        // are close together.
        const double since = dump["gameTime"].get<double>() - fell;
        const bool winShown = ObjectAt(dump, "/HUD/Win Panel")["active"].get<bool>();
        // Dumps from before the fall check the opposite state: nobody saved yet and no win panel.
        if (since < 0.0) {
            EXPECT_EQ(dump["statics"]["SpawnManager.alivedCityzens"], 0) << name;
            EXPECT_FALSE(winShown) << name;
            continue;
        }
        EXPECT_EQ(dump["statics"]["SpawnManager.alivedCityzens"], 1) << name;
        EXPECT_EQ(Field(dump, "/Truck", "PlayerTruck", "speed").get<float>(), 0.0f) << name;
        // The death state is only demanded more than 0.2 s after the fall, which leaves the
        // animator time to reach it.
        if (since > 0.2) {
            EXPECT_EQ(State(dump, "/Boss", "Animator")["layers"][0]["state"], "Death") << name;
        }
        // The panel is due at 3 s. At 2.9 s it must be hidden and at 3.1 s shown, while a dump
        // between 2.95 and 3.05 is not judged, because rounding could put it on either side.
        if (since < 2.95) {
            EXPECT_FALSE(winShown) << name << " is " << since << " s after the fall";
        } else if (since > 3.05) {
            EXPECT_TRUE(winShown) << name << " is " << since << " s after the fall";
        }
    }
}

// Left alone, the truck takes the boss's throws until its budget is spent and the level is lost.
TEST_F(GameScriptsTest, WithoutInputTheBossesThrowsLoseTheLevel) {
    const std::map<std::string, Json> dumps = Dumps("boss_lose.json", 3, {"/Boss", "/Truck", "/HUD/Lose Panel"});
    const Json& start = dumps.at("0");
    const int budget = Field(start, "/Truck", "PlayerTruck", "shootsToKill").get<int>();
    EXPECT_GT(budget, 1);
    const Json& end = dumps.at("end");
    EXPECT_TRUE(ObjectAt(end, "/HUD/Lose Panel")["active"].get<bool>());
    // `pointCount` must reach at least one less than the starting budget: a budget of 10, say,
    // would need 9 waypoints.
    EXPECT_GE(Field(end, "/Boss", "BossController", "pointCount").get<int>(), budget - 1) << "one throw per waypoint";
    // The boss still has its whole health, which confirms that nothing was fired into it during
    // the run.
    EXPECT_EQ(Field(end, "/Boss", "BossController", "health").get<float>(), 250.0f);
    EXPECT_EQ(end["statics"]["SpawnManager.spawnedCityzens"], 1);
    EXPECT_EQ(end["statics"]["SpawnManager.alivedCityzens"], 0);
}

// The boss walks its route on behind the failure panel, stomping at every step: unheard. Only the
// failure's sting plays once the panel is up.
TEST_F(GameScriptsTest, BehindTheFailurePanelTheWorldFallsSilent) {
    const std::map<std::string, Json> dumps = Dumps("boss_lose.json", 3, {"/HUD/Lose Panel"});
    const Json* lost = nullptr;
    // Looks the dumps up by number, "0", "2", "4" and so on to "90", to go through them in time
    // order rather than the map's text order. A missing number is skipped, and the search stops at
    // the first dump with the panel up.
    for (int at = 0; at <= 90 && !lost; at += 2)
        if (const auto dump = dumps.find(std::to_string(at)); dump != dumps.end() && ObjectAt(dump->second, "/HUD/Lose Panel")["active"].get<bool>())
            lost = &dump->second;
    ASSERT_TRUE(lost) << "the level was never lost";
    const Json& played = (*lost)["audio"]["played"];
    // Without this, two empty lists would satisfy the comparison below and prove nothing.
    ASSERT_FALSE(played.empty());
    EXPECT_TRUE((*lost)["audio"]["worldSilenced"].get<bool>());
    EXPECT_TRUE((*lost)["audio"]["looping"].empty()) << "the truck's engine is gone with it";
    const Json& later = dumps.at("end")["audio"];
    // The list of played sounds is the same at the end as when the panel was first seen, so
    // nothing was added in between.
    EXPECT_EQ(later["played"], played) << "nothing of the world asked for behind the panel";
    ASSERT_EQ(later["music"].size(), 1u);
    EXPECT_EQ(later["music"][0]["track"], "music_boss") << "the music plays on under the panel";
}

// Esc in the bullet camera's slow motion stops the time under the pause menu; the game neither
// moves nor fires while it is open, and Esc gives it back its slow motion. Later, paused while
// firing, the gun stays still under a held pointer until a tap on RESUME gives back normal time.
TEST_F(GameScriptsTest, PausingStopsTheGameAndResumingGivesBackItsTimeScale) {
    const std::string gun = "/Truck/Gun Mount/Gunner";
    const std::map<std::string, Json> dumps = Dumps("pause.json", 1, {gun, "/HUD/Crosshair", "/Game Menu", "/Game Menu/Pause"});
    const float slowScale = dumps.at("slow motion")["timeScale"].get<float>();
    // A precondition: were the scale already 1 here, the later checks could not tell restored slow
    // motion from normal speed.
    ASSERT_LT(slowScale, 1.0f) << "the script pauses in the slow motion of a far head shot";
    EXPECT_FALSE(Active(dumps.at("slow motion"), "/Game Menu/Pause"));

    const Json& paused = dumps.at("paused in slow motion");
    const Json& still = dumps.at("still paused");
    // Pointers keep the two dumps from being copied into the list.
    for (const Json* dump : {&paused, &still}) {
        EXPECT_EQ((*dump)["timeScale"].get<float>(), 0.0f);
        EXPECT_TRUE(Active(*dump, "/Game Menu/Pause"));
        EXPECT_EQ(State(*dump, "/Game Menu", "PauseMenu")["paused"], true);
    }
    // Equal game times in two dumps show that the clock stands still, beyond the scale merely
    // reading 0.
    EXPECT_EQ(still["gameTime"], paused["gameTime"]);

    // Pausing sets the time scale to 0 but leaves the physics step alone; scaling it as well would
    // give a step of 0.
    EXPECT_FLOAT_EQ(paused["fixedDeltaTime"].get<float>(), 0.02f * slowScale) << "stopped on the step it ran";

    const Json& again = dumps.at("slow motion again");
    EXPECT_FLOAT_EQ(again["timeScale"].get<float>(), slowScale);
    EXPECT_FLOAT_EQ(again["fixedDeltaTime"].get<float>(), 0.02f * slowScale);
    EXPECT_FALSE(Active(again, "/Game Menu/Pause"));
    EXPECT_EQ(dumps.at("head off")["statics"]["SpawnManager.killedZombies"], 1) << "the paused shot still lands";

    const Json& firing = dumps.at("paused while firing");
    const Json& held = dumps.at("held while paused");
    EXPECT_EQ(held["timeScale"].get<float>(), 0.0f);
    // The counter is compared between two dumps of the same pause, so the shots fired before it do
    // not matter.
    EXPECT_EQ(Field(held, gun, "Shooting", "currentBullet"), Field(firing, gun, "Shooting", "currentBullet"));
    EXPECT_EQ(ObjectAt(held, "/HUD/Crosshair")["localPosition"], ObjectAt(firing, "/HUD/Crosshair")["localPosition"])
        << "the drags of a paused game move nothing";

    const Json& resumed = dumps.at("resumed");
    EXPECT_FLOAT_EQ(resumed["timeScale"].get<float>(), 1.0f);
    EXPECT_FALSE(Active(resumed, "/Game Menu/Pause"));
    EXPECT_EQ(State(resumed, "/Game Menu", "PauseMenu")["paused"], false);
}

// RESTART LEVEL plays the street again at normal speed, whatever time scale it was paused in.
TEST_F(GameScriptsTest, RestartingFromThePauseMenuPlaysTheLevelAgainAtNormalSpeed) {
    const std::map<std::string, Json> dumps = Dumps("pause_restart.json", 1, {"/Game Menu"});
    EXPECT_EQ(dumps.at("paused")["timeScale"].get<float>(), 0.0f);
    const Json& restarted = dumps.at("restarted");
    EXPECT_EQ(restarted["scene"]["name"], "MainGame");
    int starts = 0;
    // Each comparison adds 0 or 1. The analytics list spans the restart, so the first start and
    // the second are both in it.
    for (const Json& event : restarted["analytics"]) starts += event["name"] == "level_start  ";
    EXPECT_EQ(starts, 2) << "the street started again";
    EXPECT_FLOAT_EQ(restarted["timeScale"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(restarted["fixedDeltaTime"].get<float>(), 0.02f);
    // Relative to the count in the paused dump, so only the one extra play matters and not the
    // starting value.
    EXPECT_EQ(restarted["statics"]["LevelManager.countTimesPlayed"].get<int>(),
              dumps.at("paused")["statics"]["LevelManager.countTimesPlayed"].get<int>() + 1);
    EXPECT_EQ(State(restarted, "/Game Menu", "PauseMenu")["paused"], false);
}

// A far head shot's slow motion ends with the level it was played in: a restart, from the pause
// menu or from the failure panel, starts the street again at normal speed and physics step.
class RestartInSlowMotionTest : public GameScriptsTest, public ::testing::WithParamInterface<const char*> {};

// The parameter is the script's file name. The scripts leave the level in different ways but must
// use the same dump names, since one body reads them all.
TEST_P(RestartInSlowMotionTest, TheLevelStartsAgainAtNormalSpeed) {
    const std::map<std::string, Json> dumps = Dumps(GetParam(), 1, {"/Game Menu"});
    const Json& slow = dumps.at("slow motion");
    ASSERT_LT(slow["timeScale"].get<float>(), 1.0f) << "the restart comes in the slow motion of a far head shot";
    // Both the scale and the step must be reduced beforehand, or finding them normal after the
    // restart would show nothing.
    ASSERT_LT(slow["fixedDeltaTime"].get<float>(), 0.02f);
    const Json& restarted = dumps.at("restarted");
    int starts = 0;
    for (const Json& event : restarted["analytics"]) starts += event["name"] == "level_start  ";
    EXPECT_EQ(starts, 2) << "the street started again";
    const Json& later = dumps.at("two seconds on");
    // Checked again later, so that a slow motion left over from the old level cannot come back
    // unnoticed after the restart.
    for (const Json* dump : {&restarted, &later}) {
        EXPECT_FLOAT_EQ((*dump)["timeScale"].get<float>(), 1.0f);
        EXPECT_FLOAT_EQ((*dump)["fixedDeltaTime"].get<float>(), 0.02f);
    }
    // At a scale of 0.25 the same two seconds would advance game time by only 0.5.
    EXPECT_NEAR(later["gameTime"].get<double>() - restarted["gameTime"].get<double>(), 2.0, 1e-6) << "game time at full speed";
}

INSTANTIATE_TEST_SUITE_P(Restarts, RestartInSlowMotionTest,
                         ::testing::Values("slow_motion_pause_restart.json", "slow_motion_lose_restart.json"),
                         [](const auto& test) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the text from the first dot on is cut:
                             // "slow_motion_lose_restart.json" becomes "slow_motion_lose_restart".
                             std::string name = test.param;
                             return name.substr(0, name.find('.'));
                         });

// The bullet camera lasts a few real seconds, in the menu too: a pause that outlasts it gives back
// normal time, with the step that goes with it.
TEST_F(GameScriptsTest, APauseThatOutlastsTheBulletCameraResumesAtNormalTime) {
    const std::map<std::string, Json> dumps = Dumps("slow_motion_long_pause.json", 1, {"/Game Menu"});
    ASSERT_LT(dumps.at("slow motion")["timeScale"].get<float>(), 1.0f);
    // Still paused with the scale at 0, but the step is already back at 0.02. In a short pause it
    // keeps its slow-motion value, so this shows that the slow motion ended behind the menu.
    const Json& paused = dumps.at("still paused");
    EXPECT_EQ(paused["timeScale"].get<float>(), 0.0f);
    EXPECT_EQ(paused["fixedDeltaTime"].get<float>(), 0.02f);
    const Json& resumed = dumps.at("resumed");
    EXPECT_EQ(State(resumed, "/Game Menu", "PauseMenu")["paused"], false);
    EXPECT_EQ(resumed["timeScale"].get<float>(), 1.0f);
    EXPECT_EQ(resumed["fixedDeltaTime"].get<float>(), 0.02f);
}

// The loading scene holds at the start screen until START is tapped; then the level loads.
TEST_F(GameScriptsTest, TheStartScreenHoldsTheLoadingSceneUntilStartIsTapped) {
    const std::map<std::string, Json> dumps = Dumps("start_screen.json", 0, {"/Loading", "/Start Screen", "/Start Screen/Start Button", "/Canvas/Progress Bar/Fill"});
    const Json& waiting = dumps.at("waiting");
    EXPECT_EQ(waiting["scene"]["name"], "Loading");
    EXPECT_TRUE(Active(waiting, "/Start Screen"));
    // The Loading component is switched off while the start screen waits, and tapping START
    // switches it on.
    EXPECT_FALSE(Enabled(waiting, "/Loading", "Loading"));
    EXPECT_FALSE(Active(waiting, "/Canvas/Progress Bar/Fill")) << "nothing loads yet";

    const Json& started = dumps.at("started");
    EXPECT_FALSE(Active(started, "/Start Screen"));
    EXPECT_TRUE(Enabled(started, "/Loading", "Loading"));
    EXPECT_EQ(Field(started, "/Start Screen/Start Button", "Button", "interactable"), false) << "a Start button is pressed once";
    EXPECT_EQ(started["statics"]["StartScreen.awaitingStart"], false);
    EXPECT_EQ(started["haptics"].size(), 1u);

    EXPECT_EQ(dumps.at("level")["scene"]["name"], "MainGame");
}

// Without being asked for, the loading scene goes straight on, as it always has headless.
TEST_F(GameScriptsTest, HeadlessTheLoadingSceneSkipsTheStartScreen) {
    // Built by hand because Dumps always sets a script, and this run must have none.
    horde::SimOptions options;
    options.scene = 0;
    // With no script, the run's length is given here; it has to be enough for the loading scene to
    // reach the level.
    options.seconds = 4;
    options.select = {"/Start Screen"};
    options.dump = probe::Scratch("no_start_screen.dump.json");
    // The dump is copied out of the returned map, which is gone by the end of this statement.
    const Json end = sim_dumps::Run(options).at("end");
    EXPECT_EQ(end["scene"]["name"], "MainGame");
}

// The aiming hint shows on a new player's street until the first kill, and never again after it,
// in that run or the next.
TEST_F(GameScriptsTest, TheAimingHintShowsUntilTheFirstKillOfTheFirstRun) {
    const std::string data = probe::Scratch("hint_data");
    // Progress left by an earlier test run would make the player no longer new, so the directory
    // is emptied first.
    std::filesystem::remove_all(data);
    const std::map<std::string, Json> first = Dumps("first_kill.json", 1, {"/Game Menu/Hint"}, data);
    EXPECT_TRUE(Active(first.at("new player"), "/Game Menu/Hint"));
    // For a new player the key is absent, not stored as 0.
    EXPECT_FALSE(first.at("new player")["store"].contains("AimHintLearned"));
    EXPECT_EQ(first.at("first kill")["statics"]["SpawnManager.killedZombies"], 1);
    EXPECT_FALSE(Active(first.at("first kill"), "/Game Menu/Hint"));
    EXPECT_EQ(first.at("first kill")["store"]["AimHintLearned"], 1);

    // The same data directory carries the stored progress into this second run, so it must come
    // after the first and the directory must not be emptied between them.
    const std::map<std::string, Json> next = Dumps("slowmo_toggle.json", 1, {"/Game Menu/Hint"}, data);
    EXPECT_FALSE(Active(next.at("slow motion"), "/Game Menu/Hint"));
}

// A win's SHOP pays the level with the level counters, as NEXT does, and opens the shop on the
// start screen; a tier bought there costs its price in the same write, and the next level's gun
// starts with it.
TEST_F(GameScriptsTest, TheShopSellsATierThatTheNextLevelsGunStartsWith) {
    const std::string data = probe::Scratch("shop_data");
    // The exact balances below hold only if the run starts with no stored money, level or
    // upgrades.
    std::filesystem::remove_all(data);
    const std::map<std::string, Json> dumps = Dumps("shop_buy.json", 1, {}, data);
    const Json& tally = dumps.at("tally");
    // No trailing slash here: the prefix takes in the label on the Total object itself as well as
    // those below it.
    EXPECT_EQ(Labels(tally, "/HUD/Win Panel/Result Panel/Total"), (std::vector<std::string>{"355", "REWARD"}));
    EXPECT_EQ(Field(tally, "/HUD/Win Panel/Result Panel/Next Button/Balance", "Label", "text"), "BALANCE 355");
    // The reward is shown in the balance on the win panel but is not yet stored; it appears in the
    // store in the shop dump.
    EXPECT_FALSE(tally["store"].contains("Money"));

    const Json& shop = dumps.at("shop");
    EXPECT_EQ(shop["scene"]["index"], 0);
    EXPECT_EQ(shop["store"]["Money"], 355);
    EXPECT_EQ(shop["store"]["Level"], 3);
    EXPECT_TRUE(Active(shop, "/Start Screen/Shop"));
    EXPECT_EQ(Field(shop, "/Start Screen/Shop/Cards/Fire Rate/Buy/Caption", "Label", "text"), "BUY 100");

    const Json& bought = dumps.at("bought");
    // 355 - 100 = 255. The tier and the new balance are checked in the same dump, and all the
    // labels showing the balance must agree with the store.
    EXPECT_EQ(bought["store"]["Money"], 255);
    EXPECT_EQ(bought["store"]["UpgradeFireRate"], 1);
    EXPECT_EQ(Field(bought, "/Start Screen/Shop/Cards/Fire Rate/Tier", "Label", "text"), "1 / 5");
    EXPECT_EQ(Field(bought, "/Start Screen/Shop/Header/Balance", "Label", "text"), "255");
    EXPECT_EQ(Field(bought, "/Start Screen/Balance/Amount", "Label", "text"), "255");

    const Json& level = dumps.at("level");
    EXPECT_EQ(level["scene"]["name"], "BossGame");
    // One tier multiplies the base interval of 0.1 by 0.88, so the gun waits 0.088 between shots.
    EXPECT_FLOAT_EQ(Field(level, "/Truck/Gun Mount/Gunner", "Shooting", "timeBetweenShoots").get<float>(), 0.1f * 0.88f);
    EXPECT_EQ(level["store"]["Money"], 255);
}

// A tier the balance cannot pay for says what is missing, and a tap on it changes nothing.
TEST_F(GameScriptsTest, TheShopRefusesATierTheBalanceCannotPayFor) {
    const std::string data = probe::Scratch("shop_refused_data");
    std::filesystem::remove_all(data);
    const std::map<std::string, Json> dumps = Dumps("shop_refused.json", 1, {}, data);
    // The same checks run on both dumps, before and after the tap, so anything the tap changed in
    // the balance, tier or button would fail.
    for (const char* name : {"shop", "refused"}) {
        const Json& dump = dumps.at(name);
        EXPECT_EQ(dump["store"]["Money"], 20) << name;
        EXPECT_FALSE(dump["store"].contains("UpgradeFireRate")) << name;
        EXPECT_EQ(Field(dump, "/Start Screen/Shop/Cards/Fire Rate/Buy", "Button", "interactable"), false) << name;
        // The price is 100 and the balance 20, so 80 is missing. The caption is compared with its
        // line break and size markup included.
        EXPECT_EQ(Field(dump, "/Start Screen/Shop/Cards/Fire Rate/Buy/Caption", "Label", "text"),
                  "100\n<size=30>NEED 80 MORE</size>") << name;
        EXPECT_EQ(Field(dump, "/Start Screen/Shop/Cards/Fire Rate/Tier", "Label", "text"), "0 / 5") << name;
    }
}

}  // namespace
