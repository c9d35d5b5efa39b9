#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/reflect/Type.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiNode.h"

namespace engine {

// Something the UI draws, and that the UI raycast can hit.
class Graphic : public Behaviour {
public:
    static void Reflect(Type<Graphic>& type);

    // Adds this element's triangles, laid out as `node`, to the list.
    virtual void Draw(const UiNode& node, DrawList& out) = 0;

    // The colour drawn: the graphic's own, tinted by the button or toggle that uses it.
    Color DrawColor() const;

    Color color = Color::White();
    bool raycastTarget = true;
    Color tint = Color::White();  // set by a Selectable each frame; not data

protected:
    // A quad's two triangles for the corners of a local rectangle, with its uv range.
    static void AppendQuad(const UiNode& node, const UiRect& local, const UiRect& uv, std::vector<UiVertex>& out);
};

}  // namespace engine
