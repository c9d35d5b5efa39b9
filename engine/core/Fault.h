#pragma once

#include <optional>
#include <string>

namespace engine {

// What went wrong, in one line, or nothing. Every operation that can fail returns one; one that
// also produces a value writes it to an out-parameter and leaves it alone on failure.
using Fault = std::optional<std::string>;

}  // namespace engine
