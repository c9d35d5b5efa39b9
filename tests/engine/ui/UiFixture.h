/*
 * Gives the UI tests an engine with a 1080 by 1920 screen, one canvas, scripted input and the UI
 * system. Tests add rectangles with Element, move `pointer`, and read results from `ui` or from
 * NodeOf and ScreenRect, which lay out the active scene anew on each call. The screen size is
 * global state, so it is saved at construction and put back by the destructor.
 */
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/services/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/assets/CurrentAssets.h"
#include "tests/support/EngineFixture.h"

// An engine with scripted input and the UI, on a portrait phone screen, with one canvas.
class UiTest : public testing_support::EngineTest {
protected:
    // The members are initialised before this body, so `previousScreen` already holds the old size
    // when SetScreen overwrites it.
    UiTest() {
        engine::RegisterUiTypes();
        SetScreen(1080, 1920);
        canvasObject.AddComponent<engine::Canvas>();
    }
    ~UiTest() override { SetScreen(previousScreen.x, previousScreen.y); }

    static void SetScreen(int width, int height) {
        engine::Screen::width = width;
        engine::Screen::height = height;
    }

    // A child element with a rectangle; by default 100×100 in the middle of its parent.
    engine::GameObject& Element(const std::string& name, engine::GameObject* parent = nullptr,
                                glm::vec2 anchoredPosition = {0, 0}, glm::vec2 size = {100, 100}) {
        engine::GameObject& object = Create(name, &(parent ? *parent : canvasObject).GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchoredPosition = anchoredPosition;
        rect.sizeDelta = size;
        return object;
    }

    // The node laid out for an object this frame.
    engine::UiNode NodeOf(const engine::GameObject& object) const {
        for (const auto& node : engine::UiLayout::LayOut(engine::ActiveScene(), engine::UiLayout::ScreenSize()))
            if (node.object == &object) return node;
        // The failure is not fatal, so the caller carries on with an empty node.
        ADD_FAILURE() << object.name << " is not laid out";
        return {};
    }

    // The screen rectangle an unrotated element covers.
    engine::UiRect ScreenRect(const engine::GameObject& object) const {
        // Only two opposite corners are mapped, which is enough for an upright rectangle and not
        // for a turned one.
        engine::UiNode node = NodeOf(object);
        return {node.ToScreen(node.rect.min), node.ToScreen(node.rect.max)};
    }

    probe::CurrentAssets assets{HORDE_SOURCE_DIR "/assets"};
    const glm::ivec2 previousScreen{engine::Device::ScreenWidth(), engine::Device::ScreenHeight()};
    // `pointer` is taken from `input`, so `input` must be declared first.
    engine::InputSystem& input = engine.AddSystem<engine::InputSystem>();
    engine::ScriptedInput& pointer = *input.BackendAs<engine::ScriptedInput>();
    engine::UiSystem& ui = engine.AddSystem<engine::UiSystem>();
    engine::GameObject& canvasObject = Create("Canvas");
};

inline void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}
