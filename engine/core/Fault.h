#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What went wrong, in one line, or nothing. Every operation that can fail returns one; one that
// also produces a value writes it to an out-parameter and leaves it alone on failure. Parsers of
// data files are the one exception: they report to a LoadSite, which keeps the first fault with
// its file and JSON pointer, and return whether they read anything.
using Fault = std::optional<std::string>;

// A fault as the one line it is printed as: line breaks and other control characters that data
// carried into it (a key or a name read from a file) are shown escaped.
inline std::string OneLine(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') line += "\\n";
        else if (c == '\r') line += "\\r";
        else if (c == '\t') line += "\\t";
        else if (byte < 0x20 || byte == 0x7f) line += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
        else line += c;
    }
    return line;
}

}  // namespace engine
