#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

// The scene's one registry of effect templates: blood, fire and the rest are placed through it
// on demand, each call a fresh copy that ends however its template ends.
class ParticleHolder : public engine::Behaviour {
public:
    using Effect = engine::Asset<engine::Template>;
    static void Reflect(engine::Type<ParticleHolder>& type);

    static inline engine::Ref<ParticleHolder> _holder;  // the registry in use

    Effect _bloodEffect;
    Effect _fire;
    Effect _headHit;
    Effect _explousion;
    Effect _bulletHole;
    Effect _money;
    Effect headtext;
    Effect _silverChest;
    Effect itemSparkle;
    Effect _poof;
    Effect _common;
    Effect _uncommon;
    Effect _rare;

    void Awake() override;

    void InitializeBlood(glm::vec3 pos);
    // The fire travels with `t`.
    void InitializeFire(engine::Transform& t);
    void InitializeHole(glm::vec3 pos);
    void InitializeHeadHit(glm::vec3 pos);
    void InitializeExplousion(glm::vec3 pos);
    void InitializeMoneyExpl(glm::vec3 pos);
    void Sparkle(engine::Transform& trans);
    void Poof(engine::Transform& trans);
    void InitHeadText(glm::vec3 pos);

private:
    // A copy of `obj` at `pos`, turned to the template's own rotation, under `trans` if given.
    void Instatiate(glm::vec3 pos, const Effect& obj, engine::Transform* trans);
};
