/*
 * Writes a task as a JSON object with two keys and reads it back, putting the key's name in front
 * of a fault in its value.
 */
#include "game/flow/LevelTasks.h"

engine::Json engine::Codec<LevelTasks>::Save(const LevelTasks& task, const SaveContext& context) {
    return {{"_objectType", Codec<ObjectType>::Save(task._objectType, context)}, {"_needToKill", task._needToKill}};
}

engine::Fault engine::Codec<LevelTasks>::Load(const Json& in, LevelTasks& out, LoadContext& context) {
    if (!in.is_object()) return "expected an object with _objectType and _needToKill";
    // Reading goes into a fresh task, so a fault leaves the caller's task untouched. A missing key
    // takes the default, not the caller's old value: with only _needToKill 5, the result is
    // Cityzen and 5.
    LevelTasks read;
    if (in.contains("_objectType"))
        if (auto fault = Codec<ObjectType>::Load(in["_objectType"], read._objectType, context)) return "_objectType: " + *fault;
    if (in.contains("_needToKill"))
        if (auto fault = Codec<int>::Load(in["_needToKill"], read._needToKill, context)) return "_needToKill: " + *fault;
    out = read;
    return {};
}
