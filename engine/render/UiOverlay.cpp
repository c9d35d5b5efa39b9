/*
 * Paints the UI's draw list once a painter exists for the current GL context. Render calls
 * ReadyToPaint before asking for the list, so no list is built when it cannot be drawn.
 */
#include "engine/render/UiOverlay.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace engine {

UiOverlay::UiOverlay() = default;
UiOverlay::~UiOverlay() = default;

void UiOverlay::Render() {
    if (!Engine::HasCurrent()) return;
    UiSystem* ui = Engine::Current().GetSystem<UiSystem>();
    if (!ui || !ReadyToPaint()) return;
    // The UI is laid out for Screen, which the RenderSystem keeps at the drawable's size.
    painter->Paint(ui->BuildDrawList(), Screen::width, Screen::height);
}

bool UiOverlay::ReadyToPaint() {
    const RenderSystem* render = Engine::Current().GetSystem<RenderSystem>();
    // A failed build is remembered, so creation is not retried and logged every frame.
    if (!render || !render->HasRenderer() || failed) return false;
    // GL objects belong to the context that made them, so a painter from another one is dropped
    // and rebuilt below.
    if (painter && !painter->OwnsCurrentContext()) painter.reset();
    if (!painter) {
        if (auto fault = UiPainter::Create(painter)) {
            Log::Error("the UI cannot be drawn: {}", *fault);
            failed = true;
            return false;
        }
    }
    return true;
}

// Gives 0 while there is no painter.
int UiOverlay::DrawCalls() const { return painter ? painter->DrawCalls() : 0; }

std::size_t UiOverlay::CachedTextures() const { return painter ? painter->CachedTextures() : 0; }

}  // namespace engine
