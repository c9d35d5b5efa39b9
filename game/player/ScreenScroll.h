#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/render/MeshRenderer.h"

// Steps the shared material of its renderer through the cells of a texture sheet, column by column
// and row by row, at a rhythm set by `speed`. The material's shader offsets the scaled main
// texture by "_ScrollX" and "_ScrollY"; every object sharing it shows the same cell.
class ScreenScroll : public engine::Behaviour {
public:
    static void Reflect(engine::Type<ScreenScroll>& type);

    float tileX = 0.0f;         // column offset in texture units
    float tileY = 0.0f;         // row offset; the sheet starts at one row's height
    float framesCountX = 1.0f;  // columns; below 1 counts as 1
    float framesCountY = 1.0f;  // rows; below 1 counts as 1
    float speed = 10.0f;        // rhythm; its size only
    float tileXStep = 0.0f;
    float tileXLastFrame = 0.0f;
    float tileYStep = 0.0f;
    float tileYLastFrame = 0.0f;
    float tileSpeed = 0.9f;     // climbs with time; a cell step waits for it to pass 1
    bool tmp = true;            // a cell step may happen

    void Start() override;
    void Update() override;

private:
    void StepCell();
    void WriteMaterial();
    // Past the last cell's offset by more than rounding: with a step of 1/3 the sum of two steps
    // reads a hair above the last column's offset, which would skip that column.
    static bool IsPast(float offset, float last, float step) { return offset > last + step * 0.5f; }

    engine::Ref<engine::MeshRenderer> rend;
};
