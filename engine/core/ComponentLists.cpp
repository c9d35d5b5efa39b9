/*
 * Files components by concrete type, each remembering its list and slot so that removal needs no
 * search. Removal leaves a null hole, and holes are squeezed out later, when no visit is counting
 * on the indices.
 */
#include "engine/core/ComponentLists.h"

#include <algorithm>

namespace engine {

std::size_t ComponentLists::NewSearchId() {
    static std::size_t next = 0;
    return next++;
}

void ComponentLists::Add(Component& component) {
    if (component.listSlot >= 0) return;
    // The type is looked up once and the list index kept, so Remove needs no typeid, which would
    // no longer name the subclass inside ~Component.
    if (component.typeList < 0) {
        const auto [entry, added] = listOfType.try_emplace(std::type_index(typeid(component)), lists.size());
        if (added) lists.push_back(std::make_unique<List>());
        component.typeList = static_cast<int>(entry->second);
    }
    List& list = *lists[static_cast<std::size_t>(component.typeList)];
    component.listSlot = static_cast<int>(list.members.size());
    list.members.push_back(&component);
}

void ComponentLists::Remove(Component& component) {
    if (component.listSlot < 0) return;
    List& list = *lists[static_cast<std::size_t>(component.typeList)];
    list.members[static_cast<std::size_t>(component.listSlot)] = nullptr;
    component.listSlot = -1;
    ++list.holes;
    // With 5 slots, 2 holes stay and the third closes them (6 > 5). During a visit closing waits
    // for a later Remove.
    if (visiting == 0 && list.holes * 2 > list.members.size()) CloseHoles(list);
}

const Component* ComponentLists::AnyMember(const List& list) {
    const auto member = std::find_if(list.members.begin(), list.members.end(), [](const Component* c) { return c; });
    return member == list.members.end() ? nullptr : *member;
}

void ComponentLists::CloseHoles(List& list) {
    std::erase(list.members, nullptr);
    // Erasing keeps the order but shifts members down, so each slot must be renumbered.
    for (std::size_t i = 0; i < list.members.size(); ++i) list.members[i]->listSlot = static_cast<int>(i);
    list.holes = 0;
}

}  // namespace engine
