/*
 * Builds an AnimationClip from a JSON document, refusing it at the first thing that does not fit.
 * ParseClip reads length and loop first, because the curves and events below are checked against
 * the length and curves are finished according to loop. Tracks and root motion share ReadChannels,
 * which hands each curve to ReadCurve with the conversion its values need. A failure is reported
 * through the reader with the pointer to the offending place and travels up as false, so ParseClip
 * returns null and a half-filled clip never leaves it.
 */
#include "engine/anim/ClipParser.h"

#include <algorithm>
#include <set>

#include "engine/assets/JsonReader.h"
#include "engine/core/Rotation.h"

namespace engine {
namespace {

using Pointer = JsonReader::Pointer;

// A curve that names no interpolation is valid and keeps the value already in out.
bool ReadInterpolation(JsonReader& reader, const Json& curve, const Pointer& pointer, Interpolation& out) {
    const Json* value = reader.Member(curve, "interpolation");
    if (!value) return true;
    if (*value == "linear") out = Interpolation::Linear;
    else if (*value == "smooth") out = Interpolation::Smooth;
    else return reader.Fail(pointer / "interpolation", "expected \"linear\" or \"smooth\"");
    return true;
}

// Keys in strictly increasing time within the clip; `convert` turns the stored triple into a value.
template <class T, class Convert>
bool ReadCurve(JsonReader& reader, const Json& curve, const Pointer& pointer, const AnimationClip& clip,
               Curve<T>& out, Convert convert) {
    const float length = clip.length;
    if (!reader.Object(curve, pointer, {"interpolation", "keys"})) return false;
    if (!ReadInterpolation(reader, curve, pointer, out.interpolation)) return false;
    const Json* keys = reader.Member(curve, "keys");
    const Pointer keysPointer = pointer / "keys";
    if (!keys || !keys->is_array() || keys->empty()) return reader.Fail(keysPointer, "expected a non-empty array of keys");
    // Below any valid time, so a first key at 0 passes the increasing-time check.
    float previous = -1.0f;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const Json& key = (*keys)[i];
        const Pointer keyPointer = keysPointer / i;
        float time = 0.0f;
        glm::vec3 value{0.0f};
        if (!reader.Object(key, keyPointer, {"time", "value"}) || !reader.Number(key, keyPointer, "time", time, true))
            return false;
        // Both ends belong to the clip: with a length of 2, keys at 0 and 2 are accepted and one
        // at 2.1 is refused.
        if (time < 0.0f || time > length)
            return reader.Fail(keyPointer / "time", "lies outside the clip's length");
        // Equal times are refused too: after keys at 0 and 0.5, another at 0.5 fails.
        if (time <= previous) return reader.Fail(keyPointer / "time", "keys must come in increasing time");
        const Json* stored = reader.Member(key, "value");
        if (!stored) return reader.Fail(keyPointer / "value", "missing value");
        if (!reader.Vector3(*stored, keyPointer / "value", value)) return false;
        // Converting here means it happens once per key at load, and the curve holds finished
        // values instead of the stored triples.
        out.AddKey(time, convert(value));
        previous = time;
    }
    // Comes after the last key. A looping clip of 1.2 s passes 1.2 and any other passes 0, which
    // is why loop must be known before a curve is read.
    out.Finish(clip.loop ? length : 0.0f);
    return true;
}

// The conversion for positions and scales, which are stored as they are used; rotations go through
// Euler instead.
glm::vec3 AsIs(const glm::vec3& value) { return value; }

// Every channel is optional, and an absent one leaves its curve empty. Root motion passes a null
// scale, having no such curve to fill.
bool ReadChannels(JsonReader& reader, const Json& data, const Pointer& pointer, const AnimationClip& clip,
                  VectorCurve& position, RotationCurve& rotation, VectorCurve* scale) {
    if (const Json* curve = reader.Member(data, "position"))
        if (!ReadCurve(reader, *curve, pointer / "position", clip, position, AsIs)) return false;
    if (const Json* curve = reader.Member(data, "rotation"))
        if (!ReadCurve(reader, *curve, pointer / "rotation", clip, rotation, Euler)) return false;
    if (const Json* curve = scale ? reader.Member(data, "scale") : nullptr)
        if (!ReadCurve(reader, *curve, pointer / "scale", clip, *scale, AsIs)) return false;
    return true;
}

bool ReadTracks(JsonReader& reader, const Json& data, AnimationClip& clip) {
    const Json* tracks = reader.Member(data, "tracks");
    // A clip without tracks is accepted, as it may carry just root motion or events.
    if (!tracks) return true;
    if (!reader.Array(*tracks, Pointer("/tracks"))) return false;
    std::set<std::string> paths;
    for (std::size_t i = 0; i < tracks->size(); ++i) {
        const Json& entry = (*tracks)[i];
        const Pointer pointer = Pointer("/tracks") / i;
        NodeTrack track;
        if (!reader.Object(entry, pointer, {"path", "position", "rotation", "scale"}) ||
            !reader.Name(entry, pointer, "path", track.path, true) ||
            !ReadChannels(reader, entry, pointer, clip, track.position, track.rotation, &track.scale))
            return false;
        // ReadChannels accepts an entry with no curves at all, so a track that would animate
        // nothing is caught here.
        if (track.position.Empty() && track.rotation.Empty() && track.scale.Empty())
            return reader.Fail(pointer, "a track needs a position, rotation or scale curve");
        // insert returns false in second for a path already seen; two tracks for one node would
        // compete for the same channels.
        if (!paths.insert(track.path).second) return reader.Fail(pointer / "path", "another track has this path");
        // Added only once all checks have passed; the set holds its own copy of the path, so the
        // track can be moved.
        clip.tracks.push_back(std::move(track));
    }
    return true;
}

bool ReadRootMotion(JsonReader& reader, const Json& data, AnimationClip& clip) {
    const Json* root = reader.Member(data, "rootMotion");
    if (!root) return true;
    // Unlike a track, root motion with neither curve is accepted and simply stays Empty.
    return reader.Object(*root, Pointer("/rootMotion"), {"position", "rotation"}) &&
           ReadChannels(reader, *root, Pointer("/rootMotion"), clip, clip.rootMotion.position, clip.rootMotion.rotation,
                        nullptr);
}

}  // namespace

// Takes the length as a plain number rather than a clip, and appends to out, so the caller decides
// which span the times are checked against and what the list already holds.
bool ReadEvents(JsonReader& reader, const Json& owner, const Pointer& pointer, float length,
                std::vector<AnimationEvent>& out) {
    const Json* events = reader.Member(owner, "events");
    if (!events) return true;
    const Pointer listPointer = pointer / "events";
    if (!reader.Array(*events, listPointer)) return false;
    for (std::size_t i = 0; i < events->size(); ++i) {
        const Json& entry = (*events)[i];
        const Pointer eventPointer = listPointer / i;
        AnimationEvent event;
        if (!reader.Object(entry, eventPointer, {"time", "method"}) ||
            !reader.Number(entry, eventPointer, "time", event.time, true) ||
            !reader.Name(entry, eventPointer, "method", event.method, true))
            return false;
        if (event.time < 0.0f || event.time > length)
            return reader.Fail(eventPointer / "time", "lies outside the clip's length");
        out.push_back(std::move(event));
    }
    // The file may list events in any order. Stable sorting keeps those at the same time as
    // listed: a at 0.5, b at 0.2 and c at 0.5 become b, a, c. Entries that were in out beforehand
    // are sorted in as well and stay ahead of new ones at equal times.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return true;
}

std::shared_ptr<AnimationClip> ParseClip(const Json& data, LoadSite& site) {
    JsonReader reader(site);
    auto clip = std::make_shared<AnimationClip>();
    if (!reader.Object(data, Pointer(), {"length", "loop", "tracks", "rootMotion", "events"}) ||
        !reader.Number(data, Pointer(), "length", clip->length, true) || !reader.Bool(data, Pointer(), "loop", clip->loop))
        return nullptr;
    // The comma reports the fault first and then yields the null pointer to return.
    if (clip->length <= 0.0f) return reader.Fail(Pointer("/length"), "must be above zero"), nullptr;
    if (!ReadTracks(reader, data, *clip) || !ReadRootMotion(reader, data, *clip) ||
        !ReadEvents(reader, data, Pointer(), clip->length, clip->events))
        return nullptr;
    return clip;
}

}  // namespace engine
