/*
 * Plays a texture sheet by moving the offsets in a shared material. Start derives the cell size
 * from the column and row counts; Update then lets an accumulator climb and steps one cell when it
 * has passed the threshold. The tmp flag allows one step per climb, and the reset at the end of
 * the climb sets it again.
 */
#include "game/player/ScreenScroll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"

namespace {

constexpr float kStepAbove = 1.0f;  // the accumulator this frame began with must be above this
constexpr float kResetAbove = 1.1f;
const std::string kScrollX = "_ScrollX";
const std::string kScrollY = "_ScrollY";
const std::string kMainTexture = engine::Material::kMainTexture;

}  // namespace

void ScreenScroll::Reflect(engine::Type<ScreenScroll>& type) {
    type.Field("tileX", &ScreenScroll::tileX)
        .Field("tileY", &ScreenScroll::tileY)
        .Field("framesCountX", &ScreenScroll::framesCountX)
        .Field("framesCountY", &ScreenScroll::framesCountY)
        .Field("speed", &ScreenScroll::speed)
        .Field("tileXStep", &ScreenScroll::tileXStep)
        .Field("tileXLastFrame", &ScreenScroll::tileXLastFrame)
        .Field("tileYStep", &ScreenScroll::tileYStep)
        .Field("tileYLastFrame", &ScreenScroll::tileYLastFrame)
        .Field("tileSpeed", &ScreenScroll::tileSpeed)
        .Field("tmp", &ScreenScroll::tmp);
}

void ScreenScroll::Start() {
    rend = GetComponent<engine::MeshRenderer>();
    // Keeps the divisions below away from zero.
    framesCountX = std::max(framesCountX, 1.0f);
    framesCountY = std::max(framesCountY, 1.0f);
    tileXStep = 1.0f / framesCountX;
    tileYStep = 1.0f / framesCountY;
    // Four columns give a step of 0.25 and a last offset of 0.75.
    tileXLastFrame = framesCountX * tileXStep - tileXStep;
    tileYLastFrame = framesCountY * tileYStep - tileYStep;
    tileY = tileYStep;
}

void ScreenScroll::Update() {
    // Tested before this frame's time is added. With 0.08 added per frame, 0.9 climbs to 0.98 and
    // 1.06; the next frame steps the cell, reaches 1.14 and resets to 0.
    if (tileSpeed > kStepAbove && tmp) StepCell();
    WriteMaterial();
    tileSpeed += engine::Time::deltaTime * std::abs(speed);
    if (tileSpeed > kResetAbove) {
        tmp = true;
        tileSpeed = 0.0f;
    }
}

void ScreenScroll::StepCell() {
    tmp = false;
    tileX += tileXStep;
    // With four columns the offset after 0.75 is 1.0, beyond 0.875, so it returns to 0 and the row
    // advances. A single column wraps on every step.
    if (IsPast(tileX, tileXLastFrame, tileXStep)) {
        tileX = 0.0f;
        tileY += tileYStep;
    }
    if (IsPast(tileY, tileYLastFrame, tileYStep)) tileY = 0.0f;
}

void ScreenScroll::WriteMaterial() {
    if (!rend || !rend->GetSharedMaterial()) return;
    engine::Material& shared = *rend->GetSharedMaterial();
    shared.SetFloat(kScrollX, tileX);
    shared.SetFloat(kScrollY, tileY);
    // Shrinks the texture to one cell, so the offsets above choose which cell is seen.
    shared.SetTextureScale(kMainTexture, {tileXStep, tileYStep});
}
