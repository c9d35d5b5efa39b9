/*
 * One routine polls the shared kill count every frame, pops a caption when the count has grown and
 * clears it when the wait for the next kill runs out. Killing code therefore needs only to raise
 * countOfKill.
 */
#include "game/flow/MultikillCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

void MultikillCounter::Reflect(engine::Type<MultikillCounter>& type) {
    type.Field("showText", &MultikillCounter::showText)
        .Field("timeDoRedraw", &MultikillCounter::timeDoRedraw)
        .Static("countOfKill", &countOfKill);
}

void MultikillCounter::Start() {
    // The count is static and outlives the scene, so an unfinished streak must not carry over.
    countOfKill = 0;
    StartRoutine(MultikillCounterRoutine());
}

engine::Routine MultikillCounter::MultikillCounterRoutine() {
    int kills = 0;
    float sinceLastKill = 0.0f;
    for (;;) {
        sinceLastKill += engine::Time::deltaTime;
        // Only growth since the last frame counts, so two kills in one frame give one caption:
        // going from 1 to 3 shows the one for three and skips the one for two.
        if (countOfKill > kills) {
            kills = countOfKill;
            sinceLastKill = 0.0f;
            if (countOfKill >= 2) ShowText(countOfKill);
        }
        if (sinceLastKill > timeDoRedraw) {
            // Both counts must go back together. If kills stayed at 3, the next streak would show
            // nothing before its fourth kill.
            kills = 0;
            sinceLastKill = 0.0f;
            countOfKill = 0;
        }
        co_await engine::WaitFrame();
    }
}

std::string MultikillCounter::CaptionFor(int streak) {
    switch (streak) {
        case 0:
        case 1: return "";
        case 2: return "DOUBLE KILL";
        case 3: return "TRIPPLE KILL";
        case 4: return "MEGA KILL";
        case 5: return "ULTRA KILL";
        default: return streak < 0 ? "" : "GODLIKE";
    }
}

void MultikillCounter::ShowText(int i) {
    engine::Label& caption = *showText;
    caption.text = CaptionFor(i);
    caption.GetGameObject().SetActive(true);
    engine::Transform& transform = caption.GetTransform();
    transform.SetLocalScale(glm::vec3(0.0f));
    // A new caption cuts the last pop short, so its hiding never runs.
    engine::Tween::Kill(transform);
    // The callback runs later, when the object may be gone, so it tests its reference before
    // hiding it.
    engine::Ref<engine::GameObject> shown = caption.GetGameObject();
    // The first loop grows the caption from 0 to 3 and the second shrinks it back, so it is
    // already at no size when it is hidden.
    engine::Tween::Scale(transform, 3.0f, 1.0f).SetLoops(2, engine::LoopType::Yoyo).OnComplete([shown] {
        if (shown) shown->SetActive(false);
    });
}
