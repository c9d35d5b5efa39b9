#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Fault.h"

namespace engine {

using Json = nlohmann::json;

// Deeper nesting than any file of ours needs; readers that walk a document recurse once a level.
inline constexpr int kMaxJsonDepth = 256;

// Every JSON text read from outside comes through here: no parser exception leaves this call, a
// number too large for a double is a fault like a syntax error, and so is nesting beyond
// kMaxJsonDepth. The fault names the place in the text, not the file.
Fault ParseJson(std::string_view text, Json& out);

}  // namespace engine
