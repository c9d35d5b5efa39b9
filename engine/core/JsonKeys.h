#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/core/Fault.h"
#include "engine/core/Json.h"

namespace engine {

// A misspelt key in data is a fault, not a silent default. The first member of `object` that is
// not among `allowed`, as one line naming its place under `at` and the keys that would do:
// "/objects/0/nmae: unknown key 'nmae'; expected name, tag or layer".
Fault CheckKeys(const Json& object, const Json::json_pointer& at, std::initializer_list<std::string_view> allowed);

}  // namespace engine
