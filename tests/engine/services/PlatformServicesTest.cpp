/*
 * Exercises three small services without running the engine loop: the record of haptic requests,
 * the social platform that logs its calls, and the choice of the data folder. Much of what they
 * use is shared by the whole process, such as the clock, the current haptics backend, the log and
 * the environment. Tests that change the clock, the environment or the folder override therefore
 * put them back before the next test runs.
 */
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/ControllerHaptics.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/LocalSocialPlatform.h"

namespace {

using engine::HapticType;

TEST(HapticsTest, EveryRequestIsRecordedInOrderWithItsFallbackFlag) {
    engine::ControllerHaptics haptics;
    // Set by hand so that each request must carry exactly this time; 1.5 has an exact binary form,
    // so comparing with equality works.
    engine::Time::realtimeSinceStartup = 1.5;
    const std::vector<std::pair<HapticType, bool>> asked = {
        {HapticType::Selection, false}, {HapticType::Light, true}, {HapticType::Medium, false},
        {HapticType::Heavy, true},      {HapticType::Warning, false}};
    for (auto [type, fallback] : asked) haptics.Play(type, fallback);

    // Stops the test on a wrong count, because the loop below indexes both lists.
    ASSERT_EQ(haptics.Requests().size(), asked.size());
    for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(haptics.Requests()[i].type, asked[i].first);
        EXPECT_EQ(haptics.Requests()[i].vibrationFallback, asked[i].second);
        EXPECT_EQ(haptics.Requests()[i].realTime, 1.5);
        EXPECT_FALSE(haptics.Requests()[i].performed);  // headless: no controller subsystem
    }
    EXPECT_STREQ(engine::HapticTypeName(HapticType::Warning), "warning");
    engine::Time::Reset();
}

TEST(HapticsTest, TheCurrentBackendCanBeReplaced) {
    engine::Haptics::Use(std::make_unique<engine::ControllerHaptics>());
    engine::Haptics::Current().Play(HapticType::Heavy);
    EXPECT_EQ(engine::Haptics::Current().Requests().size(), 1u);
    // A new backend starts with an empty list, which shows that the requests belong to the backend
    // and not to the global access point. It also leaves no request behind for later tests.
    engine::Haptics::Use(std::make_unique<engine::ControllerHaptics>());
    EXPECT_TRUE(engine::Haptics::Current().Requests().empty());
}

TEST(SocialPlatformTest, InitAndActivationAreLogged) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::LocalSocialPlatform social;
    EXPECT_FALSE(social.IsInitialized());
    social.Init();
    social.ActivateApp();
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(engine::Log::Lines(),
              (std::vector<std::string>{"social platform: Init", "social platform: ActivateApp"}));
}

// Sets or unsets environment variables for one test and puts them back afterwards.
class ScopedVariable {
public:
    // A null value unsets the variable. The old value is copied into a string first, since the
    // pointer from getenv may no longer be valid after setenv.
    ScopedVariable(const char* variableName, const char* value) : name(variableName) {
        if (const char* old = std::getenv(name)) previous = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name;
    // Empty means the variable was not set at all, which the destructor restores by unsetting it;
    // a variable set to an empty string is kept apart from that.
    std::optional<std::string> previous;
};

// A null variable stands for one that is unset, as opposed to one set to an empty string.
struct DataDirectoryCase {
    const char* label;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};
void PrintTo(const DataDirectoryCase& c, std::ostream* out) { *out << c.label; }

class DataDirectoryTest : public ::testing::TestWithParam<DataDirectoryCase> {};

TEST_P(DataDirectoryTest, FollowsTheEnvironment) {
    ScopedVariable xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
    ScopedVariable home("HOME", GetParam().home);
    // With XDG_DATA_HOME at "/data" the result is "/data/horde"; when it is empty or unset, the
    // path is built from HOME as "/home/ana/.local/share/horde".
    EXPECT_EQ(engine::DataDirectory::Get(), std::filesystem::path(GetParam().expected));

    // Both variables are still set here, so this also shows that an override wins over the
    // environment.
    engine::DataDirectory::Override("/tmp/chosen");
    EXPECT_EQ(engine::DataDirectory::Get(), std::filesystem::path("/tmp/chosen"));
    // The override is static; left in place, it would decide the result of the next case.
    engine::DataDirectory::ClearOverride();
}

INSTANTIATE_TEST_SUITE_P(Rule, DataDirectoryTest,
                         ::testing::Values(DataDirectoryCase{"Xdg", "/data", "/home/ana", "/data/horde"},
                                           DataDirectoryCase{"EmptyXdg", "", "/home/ana", "/home/ana/.local/share/horde"},
                                           DataDirectoryCase{"HomeOnly", nullptr, "/home/ana", "/home/ana/.local/share/horde"}),
                         [](const auto& param) { return std::string(param.param.label); });

}  // namespace
