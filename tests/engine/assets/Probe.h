#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

namespace probe {

enum class Mode { Idle, Chase, Flee };

// A behaviour with a field of every kind data can hold, and hooks that record what they saw.
class Probe : public engine::Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 1.0f;
    std::string label;
    Mode mode = Mode::Idle;
    glm::vec3 offset{0.0f};
    glm::quat turn{1, 0, 0, 0};
    engine::Color tint;
    std::vector<int> steps;
    engine::LayerMask mask;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> partner;
    std::vector<engine::Ref<engine::GameObject>> group;
    engine::Asset<engine::Template> spawn;

    static inline int total = 0;
    static inline int awakenings = 0;

    // What Awake found: a copy must be complete before its hooks run.
    int countAtAwake = -1;
    bool hadTargetAtAwake = false;
    int enables = 0;

    void Awake() override {
        ++awakenings;
        countAtAwake = count;
        hadTargetAtAwake = static_cast<bool>(target);
    }
    void OnEnable() override { ++enables; }

    void Add(int amount) { count += amount; }
    void Aim(glm::vec3 at, Mode how, engine::Ref<engine::GameObject> who) {
        offset = at;
        mode = how;
        target = who;
    }
    static void SetTotal(int value) { total = value; }

    static void Reflect(engine::Type<Probe>& type);
};

// Derived, for selection and calls through a base type.
class SubProbe : public Probe {
public:
    float extra = 0.0f;
    static void Reflect(engine::Type<SubProbe>& type) { type.Base<Probe>().Field("extra", &SubProbe::extra); }
};

// A component that is not a behaviour: it cannot be disabled.
class Marker : public engine::Component {};

// Registers the types above once per process, and the layer names the test data uses.
void RegisterProbeTypes();

}  // namespace probe
