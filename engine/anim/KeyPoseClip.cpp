/*
 * Expands a short description, in which named poses are placed at key times, into the full JSON of
 * a clip, and lays such JSON out as text. Node names are resolved to rig paths as they are read,
 * and position and rotation curves meet in one map keyed by path. ClipFromKeyPoses then lists the
 * tracks in rig order and runs the result through ParseClip, which judges the values that were
 * only copied on the way. WriteClipJson stands apart and works on finished clip JSON.
 */
#include "engine/anim/KeyPoseClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/anim/ClipParser.h"
#include "engine/assets/JsonReader.h"

namespace engine {
namespace {

using Pointer = JsonReader::Pointer;

using PoseAngles = std::map<std::string, glm::vec3>;  // rig path -> Euler degrees

Json Triple(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

// Turns the empty path, the rig's way of saying that the name does not settle on one node, into a
// fault.
bool ResolveNode(JsonReader& reader, const Rig& rig, const std::string& name, const Pointer& pointer,
                 std::string& path) {
    path = rig.Resolve(name);
    return !path.empty() || reader.Fail(pointer, "the rig has no single node '" + name + "'");
}

// A pose with what it inherits through "from"; `visiting` catches a pose that inherits itself.
bool ReadPose(JsonReader& reader, const Json& poses, const std::string& name, const Rig& rig,
              std::set<std::string>& visiting, PoseAngles& out) {
    const Pointer pointer = Pointer("/poses") / name;
    const Json* pose = reader.Member(poses, name);
    if (!pose) return reader.Fail(Pointer("/poses"), "no pose '" + name + "'");
    if (!pose->is_object()) return reader.Fail(pointer, "expected an object");
    // The set holds only the poses on the current chain of "from", each taken out again when it is
    // done. If "walk" comes from "run" and "run" from "walk", the second insert of "walk" fails
    // and ends the recursion.
    if (!visiting.insert(name).second) return reader.Fail(pointer, "the pose inherits from itself");
    if (const Json* from = reader.Member(*pose, "from")) {
        if (!from->is_string()) return reader.Fail(pointer / "from", "expected a pose name");
        // The parent goes into the same map first, so the pose's own angles overwrite it. If
        // "stand" turns the hips by (0, 10, 0) and "crouch", made from it, by (30, 0, 0), the
        // result is (30, 0, 0) and not the sum; nodes that "crouch" leaves out keep the angles of
        // "stand".
        if (!ReadPose(reader, poses, from->get<std::string>(), rig, visiting, out)) return false;
    }
    for (const auto& [node, angles] : pose->items()) {
        if (node == "from") continue;
        const Pointer nodePointer = pointer / node;
        std::string path;
        glm::vec3 degrees;
        if (!ResolveNode(reader, rig, node, nodePointer, path) || !reader.Vector3(angles, nodePointer, degrees)) return false;
        // Keyed by rig path and not by the name as written, so an inherited angle is replaced even
        // if the two poses name the node differently.
        out[path] = degrees;
    }
    visiting.erase(name);
    return true;
}

// Gives each key its own full set of angles, with inheritance already worked out. Whether the
// times are in order is not looked at here.
bool ReadKeys(JsonReader& reader, const Json& description, const Rig& rig, std::vector<std::pair<float, PoseAngles>>& keys) {
    const Json* poses = reader.Member(description, "poses");
    const Json* list = reader.Member(description, "keys");
    if (!poses || !poses->is_object()) return reader.Fail(Pointer("/poses"), "expected an object of named poses");
    if (!list || !list->is_array() || list->empty()) return reader.Fail(Pointer("/keys"), "expected a non-empty array of keys");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Pointer pointer = Pointer("/keys") / i;
        float time = 0.0f;
        std::string pose;
        PoseAngles angles;
        std::set<std::string> visiting;
        if (!reader.Object((*list)[i], pointer, {"time", "pose"}) || !reader.Number((*list)[i], pointer, "time", time, true) ||
            !reader.Name((*list)[i], pointer, "pose", pose, true) || !ReadPose(reader, *poses, pose, rig, visiting, angles))
            return false;
        keys.emplace_back(time, std::move(angles));
    }
    return true;
}

void RotationTracks(const std::vector<std::pair<float, PoseAngles>>& keys, const Json& interpolation,
                    std::map<std::string, Json>& tracks) {
    // Gathers the nodes turned by at least one key, so that each of them can be given a value at
    // every key time.
    std::set<std::string> turned;
    for (const auto& [time, angles] : keys)
        for (const auto& [path, degrees] : angles) turned.insert(path);
    for (const std::string& path : turned) {
        Json curve = {{"interpolation", interpolation}, {"keys", Json::array()}};
        for (const auto& [time, angles] : keys) {
            auto found = angles.find(path);
            // A node that a pose leaves out is at zero there. With keys at 0, 0.5 and 1 and an arm
            // turned by 40 degrees only in the middle one, the curve runs 0, 40, 0; with just the
            // middle key, the arm would stay at 40 for the whole clip.
            curve["keys"].push_back({{"time", time}, {"value", Triple(found == angles.end() ? glm::vec3(0.0f) : found->second)}});
        }
        tracks[path]["rotation"] = std::move(curve);
    }
}

// The keys are copied as they stand, leaving their checks to ParseClip.
bool ReadPositions(JsonReader& reader, const Json& description, const Rig& rig, const Json& interpolation,
                   std::map<std::string, Json>& tracks) {
    const Json* positions = reader.Member(description, "positions");
    if (!positions) return true;
    if (!positions->is_object()) return reader.Fail(Pointer("/positions"), "expected an object of position keys by node");
    for (const auto& [node, keys] : positions->items()) {
        std::string path;
        if (!ResolveNode(reader, rig, node, Pointer("/positions") / node, path)) return false;
        tracks[path]["position"] = {{"interpolation", interpolation}, {"keys", keys}};
    }
    return true;
}

// Velocity is per second, but the turn is the total over the clip, about the y axis in degrees.
// For a length of 2, a velocity of (0, 0, 1.5) ends at (0, 0, 3), while a turn of 90 ends at 90.
bool ReadRootMotion(JsonReader& reader, const Json& description, float length, Json& clip) {
    const Json* root = reader.Member(description, "rootMotion");
    if (!root) return true;
    glm::vec3 velocity{0.0f};
    float turn = 0.0f;
    if (!reader.Object(*root, Pointer("/rootMotion"), {"velocity", "turn"}) || !reader.Number(*root, Pointer("/rootMotion"), "turn", turn, false))
        return false;
    if (const Json* given = reader.Member(*root, "velocity"))
        if (!reader.Vector3(*given, Pointer("/rootMotion/velocity"), velocity)) return false;
    auto line = [length](const glm::vec3& end) {
        return Json{{"keys", Json::array({{{"time", 0.0f}, {"value", Triple(glm::vec3(0.0f))}}, {{"time", length}, {"value", Triple(end)}}})}};
    };
    // No curve is written for motion that is zero, and with both at zero the clip has no
    // "rootMotion" member at all.
    if (velocity != glm::vec3(0.0f)) clip["rootMotion"]["position"] = line(velocity * length);
    if (turn != 0.0f) clip["rootMotion"]["rotation"] = line({0.0f, turn, 0.0f});
    return true;
}

// Short enough for one line: scalars, and arrays or objects holding only scalars and number lists.
bool Flat(const Json& value, int depth = 0) {
    if (!value.is_structured()) return true;
    // A key such as {"time": 0, "value": [0, 0, 0]} passes, its value array being at depth 1. In a
    // list of such keys the arrays are at depth 2, so the list is broken up with one key to a
    // line.
    if (depth > 1) return false;
    return std::all_of(value.begin(), value.end(), [depth](const Json& item) { return Flat(item, depth + 1); });
}

Json Rounded(const Json& value) {
    // Five decimals hide the noise of widening a float to a double: 0.1f would be written as
    // 0.10000000149011612, but times 1e5 it rounds to 10000 and comes back as 0.1.
    if (value.is_number_float()) return std::round(value.get<double>() * 1e5) / 1e5;
    if (!value.is_structured()) return value;
    Json out = value.is_array() ? Json::array() : Json::object();
    for (auto item = value.begin(); item != value.end(); ++item) {
        // The two cases are kept apart because only an object's iterator has a key.
        if (value.is_array()) out.push_back(Rounded(*item));
        else out[item.key()] = Rounded(*item);
    }
    return out;
}

// Appends to `out`: a flat value on one line, otherwise each item on a line of its own, two spaces
// further in than its parent.
void Write(const Json& value, int indent, std::string& out) {
    if (Flat(value)) {
        // nlohmann writes flat values without spaces; a space after separators reads better.
        const std::string flat = value.dump();
        bool inString = false;
        for (std::size_t i = 0; i < flat.size(); ++i) {
            out += flat[i];
            if (flat[i] == '"' && (i == 0 || flat[i - 1] != '\\')) inString = !inString;
            if (!inString && (flat[i] == ',' || flat[i] == ':')) out += ' ';
        }
        return;
    }
    const bool isArray = value.is_array();
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    out += isArray ? "[\n" : "{\n";
    bool first = true;
    for (auto item = value.begin(); item != value.end(); ++item) {
        // The separator goes before each item but the first, as JSON allows no comma after the
        // last one.
        out += first ? "" : ",\n";
        first = false;
        out += inner;
        // Dumping the key as a JSON string gives it its quotes and escapes.
        if (!isArray) out += Json(item.key()).dump() + ": ";
        Write(*item, indent + 2, out);
    }
    out += '\n';
    out.append(static_cast<std::size_t>(indent), ' ');
    out += isArray ? ']' : '}';
}

}  // namespace

std::string WriteClipJson(const Json& clip) {
    std::string out;
    Write(Rounded(clip), 0, out);
    out += '\n';
    return out;
}

// The result is the clip as JSON, not the parsed clip, and is empty when a fault has been
// recorded.
std::optional<Json> ClipFromKeyPoses(const Json& description, const Rig& rig, LoadSite& site) {
    JsonReader reader(site);
    float length = 0.0f;
    bool loop = false;
    std::string interpolation = "smooth";
    // "rig" and "output" are listed so that they pass the key check; nothing in this function
    // reads them.
    if (!reader.Object(description, Pointer(), {"rig", "output", "length", "loop", "interpolation", "poses", "keys", "positions",
                                         "rootMotion", "events"}) ||
        !reader.Number(description, Pointer(), "length", length, true) || !reader.Bool(description, Pointer(), "loop", loop) ||
        !reader.Name(description, Pointer(), "interpolation", interpolation, false))
        return std::nullopt;
    std::vector<std::pair<float, PoseAngles>> keys;
    std::map<std::string, Json> tracks;
    Json clip = {{"length", length}, {"loop", loop}};
    if (!ReadKeys(reader, description, rig, keys) || !ReadPositions(reader, description, rig, interpolation, tracks) ||
        !ReadRootMotion(reader, description, length, clip))
        return std::nullopt;
    // Adds to the map that ReadPositions has begun, so a node with both kinds of curve gets a
    // single track.
    RotationTracks(keys, interpolation, tracks);
    // Tracks in rig order, so that the written file reads from the hips outwards.
    clip["tracks"] = Json::array();
    // Going through the rig's nodes sets the order; the map by itself would give the paths
    // alphabetically.
    for (const Rig::Node& node : rig.nodes) {
        auto found = tracks.find(node.path);
        if (found == tracks.end()) continue;
        Json track = {{"path", node.path}};
        track.update(found->second);
        clip["tracks"].push_back(std::move(track));
    }
    if (const Json* events = reader.Member(description, "events")) clip["events"] = *events;
    // Faults in times and values show up once the result is read as a clip.
    LoadSite made(site.Database(), "");
    // Parsed only as a check, and the clip object is thrown away. The separate site catches the
    // fault in the generated JSON, whose text is then reported against the description as a whole.
    if (!ParseClip(clip, made)) return reader.Fail(Pointer(), "the clip it makes is wrong: " + made.Error()), std::nullopt;
    return clip;
}

}  // namespace engine
