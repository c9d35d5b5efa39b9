/*
 * Start hooks a listener to the Button on its own object, and each click then runs Manage, which
 * picks the action from _type.
 */
#include "game/flow/CustomButton.h"

#include "engine/services/Haptics.h"
#include "game/flow/LevelManager.h"

void CustomButton::Reflect(engine::Type<CustomButton>& type) {
    type.Field("_type", &CustomButton::_type).Field("spawnManager", &CustomButton::spawnManager).Field("_button", &CustomButton::_button);
}

void CustomButton::Start() {
    _button = GetComponent<engine::Button>();
    // The button may outlive this component, and its listeners with it.
    const engine::Ref<CustomButton> self = *this;
    _button->onClick.AddListener([self] {
        if (self) self->Manage();
    });
}

void CustomButton::Manage() {
    // Sound and haptics come first, before Restart or Next hands over to LevelManager.
    click.Play();
    engine::Haptics::Current().Play(engine::HapticType::Selection, true);
    switch (_type) {
        case TypeOfButton::Restart: LevelManager::RestartLevel(); break;
        case TypeOfButton::Next: LevelManager::LevelComplete(); break;
        // Limits the button to a single click, as nothing here enables it again.
        case TypeOfButton::Start: _button->interactable = false; break;
    }
}
