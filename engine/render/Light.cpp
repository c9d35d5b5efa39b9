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
    for (Light* light : FindObjectsOfType<Light>())
        if (light->IsActiveAndEnabled()) return light;
    return nullptr;
}

}  // namespace engine
