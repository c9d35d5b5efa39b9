/*
 * Publishes the ambient and fog values to reflection and finds the settings in force. Current
 * searches anew on each call, so switching a settings component on or off shows at the next call.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace engine {

void RenderSettings::Reflect(Type<RenderSettings>& type) {
    type.Field("ambientSkyColor", &RenderSettings::ambientSkyColor)
        .Field("ambientGroundColor", &RenderSettings::ambientGroundColor)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStart", &RenderSettings::fogStart)
        .Field("fogEnd", &RenderSettings::fogEnd);
}

const RenderSettings& RenderSettings::Current() {
    // Static, so the returned reference outlives the call.
    static const RenderSettings defaults;
    const RenderSettings* current =
        FindObjectOfType<RenderSettings>([](const RenderSettings& settings) { return settings.IsActiveAndEnabled(); });
    return current ? *current : defaults;
}

}  // namespace engine
