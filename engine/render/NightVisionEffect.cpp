/*
 * Publishes the effect's four tunable values to the reflection system under the string names given
 * here.
 */
#include "engine/render/NightVisionEffect.h"

namespace engine {

void NightVisionEffect::Reflect(Type<NightVisionEffect>& type) {
    type.Field("tint", &NightVisionEffect::tint)
        .Field("brightness", &NightVisionEffect::brightness)
        .Field("noise", &NightVisionEffect::noise)
        .Field("vignette", &NightVisionEffect::vignette);
}

}  // namespace engine
