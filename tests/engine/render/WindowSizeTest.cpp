/*
 * Checks the parser for window sizes: a good text fills in both numbers, a bad one returns a fault
 * that quotes it.
 */
#include <gtest/gtest.h>

#include "engine/render/Window.h"

namespace {

TEST(WindowSize, ReadsWidthByHeightAndRejectsAnythingElse) {
    engine::WindowOptions options;
    ASSERT_FALSE(engine::ParseWindowSize("720x1280", options));
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.height, 1280);
    for (const char* bad : {"720", "720x", "x1280", "720x1280x3", "-5x100", "720X1280", "0x0", " 720x1280", "99999x100"}) {
        engine::WindowOptions untouched;
        const auto fault = engine::ParseWindowSize(bad, untouched);
        ASSERT_TRUE(fault) << bad;
        EXPECT_NE(fault->find(std::string("'") + bad + "' is not a window size"), std::string::npos) << *fault;
        // 540 is the default width, so a refused text must leave the options as they were.
        EXPECT_EQ(untouched.width, 540) << bad;
    }
}

}  // namespace
