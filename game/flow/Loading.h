#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// The loading screen: a caption whose dots type themselves while the level's scene loads behind
// a progress bar.
class Loading : public engine::Behaviour {
public:
    static void Reflect(engine::Type<Loading>& type);

    engine::Ref<engine::Image> loadImage;  // filled with the load progress
    engine::Ref<engine::Label> text;       // the caption

    void Start() override;

private:
    void StartGame();
    engine::Routine LoadAsync(int buildIndex);
};
