/*
 * Converts constraint flags to and from a JSON array of names, with one table serving both
 * directions. Save walks the table in order and skips whatever an earlier entry already covered;
 * Load combines the named flags with |, so order and repeats in the data make no difference.
 */
#include "engine/physics/RigidbodyConstraints.h"

#include <array>
#include <string_view>
#include <utility>

namespace engine {
namespace {

using Flag = std::pair<std::string_view, RigidbodyConstraints>;

// Groups first, so that saving writes the shortest list.
constexpr std::array<Flag, 9> kFlags{{
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
}};

}  // namespace

Json Codec<RigidbodyConstraints>::Save(RigidbodyConstraints value, const SaveContext&) {
    Json out = Json::array();
    RigidbodyConstraints written = RigidbodyConstraints::None;
    for (const Flag& flag : kFlags) {
        // For FreezeRotation | FreezePositionY, the rotation group is written first, then
        // FreezePositionY; FreezeRotationX to Z are skipped because `written` already holds them.
        if (HasAll(value, flag.second) && !HasAll(written, flag.second)) {
            out.push_back(flag.first);
            written = written | flag.second;
        }
    }
    return out;
}

Fault Codec<RigidbodyConstraints>::Load(const Json& in, RigidbodyConstraints& out, LoadContext&) {
    if (!in.is_array()) return "expected an array of constraint names";
    RigidbodyConstraints read = RigidbodyConstraints::None;
    for (const Json& entry : in) {
        bool known = false;
        for (const Flag& flag : kFlags) {
            // The type check must come first, since get<std::string>() throws on an entry that is
            // not a string.
            if (entry.is_string() && entry.get<std::string>() == flag.first) {
                read = read | flag.second;
                known = true;
            }
        }
        if (!known) return "unknown constraint " + entry.dump();
    }
    // Assigned only once every entry is known, so a failed load leaves `out` untouched. An empty
    // array gives None.
    out = read;
    return {};
}

}  // namespace engine
