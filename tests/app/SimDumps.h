#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "app/Runtime.h"
#include "app/SimCommand.h"
#include "engine/core/Json.h"

namespace sim_dumps {

using engine::Json;

// A test that runs `horde sim` in its own process, on the game's types.
class SimTest : public testing::Test {
protected:
    SimTest() { horde::RegisterAllTypes(); }
};

// The dumps of one `horde sim` run, by name; a run that fails is a test failure.
inline std::map<std::string, Json> Run(const horde::SimOptions& options) {
    std::ostringstream errors;
    EXPECT_EQ(horde::RunSim(options, errors), 0) << errors.str();
    std::ifstream in(options.dump);
    const Json document = Json::parse(in);
    std::map<std::string, Json> named;
    for (const Json& dump : document["dumps"]) named[dump["name"]] = dump;
    return named;
}

inline int Static(const Json& dump, const std::string& name) { return dump["statics"]["SpawnManager." + name]; }

inline std::vector<Json> ObjectsNamed(const Json& dump, const std::string& name) {
    std::vector<Json> found;
    for (const Json& object : dump["objects"])
        if (object["name"] == name) found.push_back(object);
    return found;
}

inline glm::vec3 Position(const Json& object) { return {object["position"][0], object["position"][1], object["position"][2]}; }

}  // namespace sim_dumps
