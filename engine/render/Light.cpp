/*
 * Registers the light's settings by name for reflection and finds the sun with a search that
 * passes over lights that are inactive or disabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"

namespace engine {

void Light::Reflect(Type<Light>& type) {
    type.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("shadowDistance", &Light::shadowDistance);
}

Light* Light::Sun() {
    return FindObjectOfType<Light>([](const Light& light) { return light.IsActiveAndEnabled(); });
}

}  // namespace engine
