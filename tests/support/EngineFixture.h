#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace testing_support {

// A fresh engine on the virtual clock for each test, with the log kept quiet and empty.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }

    engine::GameObject& Create(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::CreateObject(name, parent);
    }

    engine::Engine engine;
};

}  // namespace testing_support
