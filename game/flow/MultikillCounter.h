#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Label.h"

// Pops a streak caption when kills follow each other closely. countOfKill is the running streak,
// counted up by every kill in the game and reset here.
class MultikillCounter : public engine::Behaviour {
public:
    static void Reflect(engine::Type<MultikillCounter>& type);

    static inline std::int32_t countOfKill = 0;

    engine::Ref<engine::Label> showText;  // the caption, inactive while none shows

    void Start() override;

    // The caption for a streak of that many kills; empty below two.
    static std::string CaptionFor(int streak);

private:
    engine::Routine MultikillCounterRoutine();
    void ShowText(int i);

    float timeDoRedraw = 2.0f;  // seconds of game time a streak waits for its next kill
};
