/*
 * Loads UI component fields from JSON by way of the reflected type information. A test finds a
 * type in the registry, looks up a field by name and calls its load with a LoadContext; an empty
 * result means success and a filled one carries the fault text. The bad-binding cases call the
 * event's codec directly instead. The registry lookups depend on the UiTest constructor, which
 * registers the UI types first.
 */
#include "UiFixture.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

using engine::Json;

// A load context that knows one object by path.
engine::LoadContext Resolving(engine::GameObject& known) {
    // The lambda keeps a reference to `known`, so that object must outlive the context. The path
    // is compared with the bare name: "Manager" resolves, "/Manager" would not.
    engine::LoadContext context;
    context.resolve = [&known](const std::string& path, const engine::LoadContext::Assign& assign) -> engine::Fault {
        if (path != known.name) return "no object at '" + path + "'";
        return assign(known);
    };
    return context;
}

TEST_F(UiTest, ButtonsLoadTheirBindingsFromData) {
    engine::GameObject& target = Create("Manager");
    engine::GameObject& object = Element("Next");
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("Button");
    ASSERT_TRUE(type && type->create);
    // The component is created from its type information, so the test knows it only as a Component
    // until the cast below.
    engine::Component& button = object.AddComponent(type->create());
    engine::LoadContext context = Resolving(target);

    const Json data = Json::parse(R"({"interactable": false, "onClick": [{"target": "Manager", "method": "LevelComplete"}]})");
    for (const auto& [name, value] : data.items()) {
        const engine::FieldInfo* field = type->FindField(name);
        ASSERT_TRUE(field) << name;
        EXPECT_EQ(field->load(button, value, context), std::nullopt) << name;
    }
    // The cast is unchecked and relies on "Button" having created an engine::Button.
    const auto& loaded = static_cast<engine::Button&>(button);
    EXPECT_FALSE(loaded.interactable);
    ASSERT_EQ(loaded.onClick.bindings.size(), 1u);
    // Compares addresses: the binding must hold the very object the resolver assigned.
    EXPECT_EQ(loaded.onClick.bindings[0].target.Get(), &target);
    EXPECT_EQ(loaded.onClick.bindings[0].method, "LevelComplete");
}

struct BadBinding {
    const char* label;
    const char* json;
    const char* fault;
};
void PrintTo(const BadBinding& c, std::ostream* out) { *out << c.label; }

class BadBindingTest : public UiTest, public ::testing::WithParamInterface<BadBinding> {};

TEST_P(BadBindingTest, IsAFaultNamingTheProblem) {
    engine::GameObject& target = Create("Manager");
    engine::LoadContext context = Resolving(target);
    engine::UiEvent<> event;
    engine::Fault fault = engine::Codec<engine::UiEvent<>>::Load(Json::parse(GetParam().json), event, context);
    ASSERT_TRUE(fault);
    // Looks for a part of the message, so the text around it may change without breaking the case.
    EXPECT_NE(fault->find(GetParam().fault), std::string::npos) << *fault;
}

// The cases fail at different depths: the list, an element, a key within it and the path it names.
// The "[0]: " prefix is the index of the bad element. The last text, "no object at 'Nobody'",
// comes from Resolving, with "target: " put before it.
INSTANTIATE_TEST_SUITE_P(
    Data, BadBindingTest,
    ::testing::Values(BadBinding{"NotAList", R"({"target": "Manager"})", "expected an array"},
                      BadBinding{"NotAnObject", R"(["Manager"])", "[0]: expected {\"target\""},
                      BadBinding{"NoMethod", R"([{"target": "Manager"}])", "[0]: method: expected a method name"},
                      BadBinding{"UnknownKey", R"([{"target": "Manager", "method": "A", "args": 1}])", "unknown key 'args'"},
                      BadBinding{"UnknownTarget", R"([{"target": "Nobody", "method": "A"}])", "target: no object at 'Nobody'"}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(UiTest, ImageEnumsReadByName) {
    engine::Image image;
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("Image");
    // No resolver is set here, as an enum is read from its name alone.
    engine::LoadContext context;
    EXPECT_EQ(type->FindField("fillMethod")->load(image, "Radial360", context), std::nullopt);
    EXPECT_EQ(image.fillMethod, engine::FillMethod::Radial360);
    engine::Fault fault = type->FindField("type")->load(image, "Tiled", context);
    ASSERT_TRUE(fault);
    // The fault must list the names that are accepted.
    EXPECT_NE(fault->find("Simple, Filled"), std::string::npos) << *fault;
}

}  // namespace
