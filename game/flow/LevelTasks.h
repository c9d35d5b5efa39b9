#pragma once

#include "engine/reflect/Codec.h"
#include "game/world/TargetKinds.h"

// One task of a level: deal with `_needToKill` more targets of one kind.
struct LevelTasks {
    ObjectType _objectType = ObjectType::Cityzen;
    int _needToKill = 2;  // may fall below 0 when more targets are counted than needed

    bool IsEmpty() const { return _needToKill <= 0; }
};

template <>
struct engine::Codec<LevelTasks> : engine::PlainCopy<LevelTasks> {
    static Json Save(const LevelTasks& task, const SaveContext& context);
    static Fault Load(const Json& in, LevelTasks& out, LoadContext& context);
};
