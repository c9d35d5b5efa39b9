#include "engine/sim/DumpFile.h"

#include <algorithm>
#include <string_view>

namespace engine {

Fault DumpFile::Write(const Json& dump) {
    if (!opened) {
        out.open(path, std::ios::binary | std::ios::trunc);
        opened = true;
        out << "{\n  \"dumps\": [\n";
    } else {
        out << ",\n";
    }
    // Each dump sits two levels in; a line break in the text only ever ends a line, since strings
    // carry theirs escaped.
    const std::string text = dump.dump(2, ' ', false, Json::error_handler_t::replace);
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = std::min(rest.find('\n'), rest.size() - 1) + 1;
        out << "    " << rest.substr(0, end);
        rest.remove_prefix(end);
    }
    return Checked();
}

Fault DumpFile::Close() {
    if (!opened) return {};
    out << "\n  ]\n}\n";
    out.close();
    return Checked();
}

void DumpFile::Discard() {
    out.close();
    std::error_code ignored;
    if (opened && std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
}

Fault DumpFile::Checked() {
    if (out.fail()) return path.string() + ": cannot be written";
    return {};
}

}  // namespace engine
