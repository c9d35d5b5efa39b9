/*
 * Registers the settings of the cracked-lens effect as fields, so that they load, save and clone.
 */
#include "engine/render/BrokenGlassEffect.h"

namespace engine {

void BrokenGlassEffect::Reflect(Type<BrokenGlassEffect>& type) {
    type.Field("impactPoint", &BrokenGlassEffect::impactPoint)
        .Field("cracks", &BrokenGlassEffect::cracks)
        .Field("seed", &BrokenGlassEffect::seed);
}

}  // namespace engine
