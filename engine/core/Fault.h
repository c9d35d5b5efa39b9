#pragma once

#include <optional>
#include <string>

namespace engine {

// What went wrong, in one line, or nothing. Every operation that can fail returns one; one that
// also produces a value writes it to an out-parameter and leaves it alone on failure. Parsers of
// data files are the one exception: they report to a LoadSite, which keeps the first fault with
// its file and JSON pointer, and return whether they read anything.
using Fault = std::optional<std::string>;

}  // namespace engine
