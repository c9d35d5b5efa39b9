/*
 * Registers what scene data needs to build a UI: the sprite file kind first, then the names of the
 * enums, then the component types. A new UI component needs its own line in the list below.
 */
#include "engine/ui/RegisterUiTypes.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Backdrop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameRateOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Toggle.h"

namespace engine {

void RegisterUiTypes() {
    AssetDatabase::RegisterFileKind<Sprite>("sprites", ".png", &SpriteLibrary::Read);
    RegisterTextAnchorNames();
    RegisterScreenMatchModeNames();
    // Image reflects fields of these two enum types, so a value added to either enum needs its
    // name added here as well.
    RegisterEnum<ImageType>({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    RegisterEnum<FillMethod>(
        {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}});

    // Base types stand before the types that name them in Reflect, as with Graphic before Image
    // and Label, or LayoutGroup before LinearLayoutGroup.
    HORDE_TYPE(Canvas);
    HORDE_TYPE(Backdrop);
    HORDE_TYPE(RectTransform);
    HORDE_TYPE(Graphic);
    HORDE_TYPE(Image);
    HORDE_TYPE(Label);
    HORDE_TYPE(Selectable);
    HORDE_TYPE(Button);
    HORDE_TYPE(Toggle);
    HORDE_TYPE(LayoutGroup);
    HORDE_TYPE(LinearLayoutGroup);
    HORDE_TYPE(HorizontalLayoutGroup);
    HORDE_TYPE(VerticalLayoutGroup);
    HORDE_TYPE(GridLayoutGroup);
    HORDE_TYPE(FrameRateOverlay);
}

}  // namespace engine
