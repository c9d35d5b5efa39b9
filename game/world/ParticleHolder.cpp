/*
 * Awake makes the first instance reachable through the static _holder, and callers then ask it for
 * an effect by position or by transform. The calls end in a copy of the matching template, placed
 * in world space; a call whose slot is empty logs a warning and creates nothing.
 */
#include "game/world/ParticleHolder.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void ParticleHolder::Reflect(engine::Type<ParticleHolder>& type) {
    type.Field("_bloodEffect", &ParticleHolder::_bloodEffect)
        .Field("_fire", &ParticleHolder::_fire)
        .Field("_headHit", &ParticleHolder::_headHit)
        .Field("_explousion", &ParticleHolder::_explousion)
        .Field("_bulletHole", &ParticleHolder::_bulletHole)
        .Field("_money", &ParticleHolder::_money)
        .Field("headtext", &ParticleHolder::headtext)
        .Field("_silverChest", &ParticleHolder::_silverChest)
        .Field("itemSparkle", &ParticleHolder::itemSparkle)
        .Field("_poof", &ParticleHolder::_poof)
        .Field("_common", &ParticleHolder::_common)
        .Field("_uncommon", &ParticleHolder::_uncommon)
        .Field("_rare", &ParticleHolder::_rare)
        .Static("_holder", &_holder)
        .Method("InitializeBlood", &ParticleHolder::InitializeBlood)
        .Method("InitializeHole", &ParticleHolder::InitializeHole)
        .Method("InitializeHeadHit", &ParticleHolder::InitializeHeadHit)
        .Method("InitializeExplousion", &ParticleHolder::InitializeExplousion)
        .Method("InitializeMoneyExpl", &ParticleHolder::InitializeMoneyExpl)
        .Method("InitHeadText", &ParticleHolder::InitHeadText);
}

void ParticleHolder::Awake() {
    // One registry per scene: a second one bows out and leaves the first in charge.
    if (_holder && _holder.Get() != this) {
        // Only this component is destroyed, not the object it sits on. The return keeps the
        // duplicate from taking over _holder.
        engine::Destroy(*this);
        return;
    }
    _holder = this;
}

// Position and rotation are set in world space after the copy has been parented, so `trans`
// neither shifts nor turns the effect at the start; it only carries it along afterwards.
void ParticleHolder::Instatiate(glm::vec3 pos, const Effect& obj, engine::Transform* trans) {
    if (!obj) {
        engine::Log::Warning("ParticleHolder on '{}': an effect slot is empty", GetName());
        return;
    }
    engine::GameObject& copy = engine::Instantiate(*obj, trans);
    copy.GetTransform().SetPosition(pos);
    copy.GetTransform().SetRotation(obj->Root().GetTransform().GetLocalRotation());
}

void ParticleHolder::InitializeBlood(glm::vec3 pos) { Instatiate(pos, _bloodEffect, nullptr); }

// Unlike Instatiate, this takes the template root's world rotation instead of its local one. The
// fire starts at the position of `t` but does not take on its rotation.
void ParticleHolder::InitializeFire(engine::Transform& t) {
    if (!_fire) {
        engine::Log::Warning("ParticleHolder on '{}': the fire slot is empty", GetName());
        return;
    }
    engine::GameObject& copy = engine::Instantiate(*_fire, &t);
    copy.GetTransform().SetPosition(t.GetPosition());
    copy.GetTransform().SetRotation(_fire->Root().GetTransform().GetRotation());
}

void ParticleHolder::InitializeHole(glm::vec3 pos) { Instatiate(pos, _bulletHole, nullptr); }

void ParticleHolder::InitializeHeadHit(glm::vec3 pos) { Instatiate(pos, _headHit, nullptr); }

void ParticleHolder::InitializeExplousion(glm::vec3 pos) { Instatiate(pos, _explousion, nullptr); }

void ParticleHolder::InitializeMoneyExpl(glm::vec3 pos) { Instatiate(pos, _money, nullptr); }

// The transform gives both the position and the parent, so the sparkle follows the object; the
// effects placed by position alone have no parent and stay where they were put.
void ParticleHolder::Sparkle(engine::Transform& trans) { Instatiate(trans.GetPosition(), itemSparkle, &trans); }

void ParticleHolder::Poof(engine::Transform& trans) { Instatiate(trans.GetPosition(), _poof, &trans); }

void ParticleHolder::InitHeadText(glm::vec3) {}
