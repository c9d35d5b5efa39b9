#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Type.h"

namespace engine {

// Marks a UI layer that covers the world while it shows, such as a result panel's or a menu's
// dimmer. The renderer then draws the world once, as the layer appears, and shows that picture
// again each frame instead of drawing the world anew: the world behind stands still, and a frame
// costs little more than the UI over it.
class Backdrop : public Component {
public:
    static void Reflect(Type<Backdrop>& type);

    // Whether one shows (is active and enabled) in the current engine's active scene.
    static bool AnyShown();
};

}  // namespace engine
