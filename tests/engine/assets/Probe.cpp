/*
 * Makes the probe types known to the engine's reflection, so that scene data can name their fields
 * and enum values as text. Reflect ties each text key to a member, and registration adds the types
 * together with the layer names.
 */
#include "tests/engine/assets/Probe.h"

#include "engine/core/Layers.h"

namespace probe {

void Probe::Reflect(engine::Type<Probe>& type) {
    type.Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("mode", &Probe::mode)
        .Field("offset", &Probe::offset)
        .Field("turn", &Probe::turn)
        .Field("tint", &Probe::tint)
        .Field("steps", &Probe::steps)
        .Field("mask", &Probe::mask)
        .Field("target", &Probe::target)
        .Field("partner", &Probe::partner)
        .Field("group", &Probe::group)
        .Field("spawn", &Probe::spawn)
        .Static("total", &Probe::total)
        .Method("Add", &Probe::Add)
        .Method("Aim", &Probe::Aim)
        .StaticMethod("SetTotal", &Probe::SetTotal);
}

void RegisterProbeTypes() {
    engine::RegisterEnum<Mode>({{"Idle", Mode::Idle}, {"Chase", Mode::Chase}, {"Flee", Mode::Flee}});
    HORDE_TYPE(Probe);
    HORDE_TYPE(SubProbe);
    HORDE_TYPE(Marker);
    // Reset first, so names set by an earlier test in the same process do not linger.
    engine::Layers::ResetNames();
    engine::Layers::SetName(3, "Enemy");
    engine::Layers::SetName(5, "UI");
}

}  // namespace probe
