#include <gtest/gtest.h>

#include "engine/core/JsonKeys.h"

namespace {

using engine::Json;

struct KeysCase {
    const char* json;
    const char* at;
    engine::Fault expected;
};

class JsonKeysTest : public testing::TestWithParam<KeysCase> {};

// The first stray key is named at its place, escaped as a JSON pointer, with the keys that would do.
TEST_P(JsonKeysTest, NamesTheFirstStrayKeyAtItsPlace) {
    const Json::json_pointer at(GetParam().at);
    EXPECT_EQ(engine::CheckKeys(Json::parse(GetParam().json), at, {"name", "tag", "layer"}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonKeysTest,
    testing::Values(KeysCase{R"({"name": "A", "tag": "B"})", "", std::nullopt},
                    KeysCase{R"({})", "/objects/0", std::nullopt},
                    KeysCase{R"({"name": "A", "nmae": 1})", "/objects/0",
                             "/objects/0/nmae: unknown key 'nmae'; expected name, tag or layer"},
                    KeysCase{R"({"a/b~c": 1})", "", "/a~1b~0c: unknown key 'a/b~c'; expected name, tag or layer"},
                    KeysCase{R"([1, 2])", "", std::nullopt}));  // whether it is an object is the caller's check

}  // namespace
