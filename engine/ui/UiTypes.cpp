/*
 * Makes the UI's enums and components known to the reflection registry by name. Names for enum
 * values go in first, then the component types, each under a string equal to its class name.
 */
#include "engine/ui/UiTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameRateOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace engine {

void RegisterUiTypes() {
    RegisterTextAnchorNames();
    // These strings are the names paired with the values, so renaming one changes what data has to
    // say.
    RegisterEnum<ImageType>({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    RegisterEnum<FillMethod>(
        {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}});

    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<Canvas>("Canvas");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Graphic>("Graphic");
    registry.Register<Image>("Image");
    registry.Register<Label>("Label");
    // Registered ahead of Toggle, whose Reflect names it as its base.
    registry.Register<Selectable>("Selectable");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<LayoutGroup>("LayoutGroup");
    registry.Register<LinearLayoutGroup>("LinearLayoutGroup");
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
    registry.Register<FrameRateOverlay>("FrameRateOverlay");
}

}  // namespace engine
