#include <gtest/gtest.h>

#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "tests/support/EngineFixture.h"

namespace {

TEST(RenderedFrameTest, Placeholder) { SUCCEED(); }

}  // namespace
