#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

// Keeps its object in a level only from level `fromLevel` on: one scene serves every level of its
// kind, and what a newcomer meets first (how early and how often attackers come) is laid out by
// the levels their objects first take part in. Below that level the object is switched off as the
// scene is created, before anything can set it off.
class LevelGate : public engine::Behaviour {
public:
    static void Reflect(engine::Type<LevelGate>& type) { type.Field("fromLevel", &LevelGate::fromLevel); }

    int fromLevel = 1;

    void Awake() override;
};
