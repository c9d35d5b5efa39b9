#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The enabled components on active objects of one scene, filed by type as they are enabled and
// disabled, so that a search by type reads only the components of that type and its subclasses.
// Within one concrete type they are in the order they were enabled in.
class ComponentLists {
public:
    ComponentLists() = default;
    ComponentLists(const ComponentLists&) = delete;
    ComponentLists& operator=(const ComponentLists&) = delete;

    // Both do nothing when the component is already in, or already out.
    void Add(Component& component);
    void Remove(Component& component);

    template <class T> T* First() {
        return First<T>([](const T&) { return true; });
    }
    template <class T, class Match> T* First(Match&& match);
    template <class T> std::vector<T*> All();
    // Visits those listed when the call begins; the visit may enable, disable or destroy any of
    // them, and one taken out before its turn is skipped.
    template <class T, class Visit> void ForEach(Visit&& visit);

private:
    // One list per concrete type. Leaving members leave a hole, so that indices stay put while
    // a visit runs; holes are closed when they are many and nobody is visiting.
    struct List {
        std::vector<Component*> members;
        std::size_t holes = 0;
    };
    // Which lists hold the searched type. A list is judged by one of its members, so a list that
    // was empty when looked at is looked at again the next time.
    struct Search {
        std::vector<const List*> matching;
        std::vector<const List*> undecided;
        std::size_t seen = 0;
    };

    static std::size_t NewSearchId();
    template <class T> static std::size_t SearchId() {
        static const std::size_t id = NewSearchId();
        return id;
    }
    template <class T> const std::vector<const List*>& Matching();
    static const Component* AnyMember(const List& list);
    void CloseHoles(List& list);

    std::unordered_map<std::type_index, std::size_t> listOfType;
    std::vector<std::unique_ptr<List>> lists;
    std::vector<Search> searches;  // by search id
    int visiting = 0;
};

template <class T>
const std::vector<const ComponentLists::List*>& ComponentLists::Matching() {
    static_assert(std::is_base_of_v<Component, T>, "searches by type are for components");
    const std::size_t id = SearchId<T>();
    if (searches.size() <= id) searches.resize(id + 1);
    Search& search = searches[id];
    // True once the list is judged.
    const auto judge = [&search](const List* list) {
        const Component* member = AnyMember(*list);
        if (!member) return false;
        if (dynamic_cast<const T*>(member)) search.matching.push_back(list);
        return true;
    };
    std::erase_if(search.undecided, judge);
    for (; search.seen < lists.size(); ++search.seen)
        if (!judge(lists[search.seen].get())) search.undecided.push_back(lists[search.seen].get());
    return search.matching;
}

template <class T, class Match>
T* ComponentLists::First(Match&& match) {
    for (const List* list : Matching<T>())
        for (Component* member : list->members)
            if (member && match(*static_cast<T*>(member))) return static_cast<T*>(member);
    return nullptr;
}

template <class T>
std::vector<T*> ComponentLists::All() {
    std::vector<T*> found;
    ForEach<T>([&found](T& component) { found.push_back(&component); });
    return found;
}

template <class T, class Visit>
void ComponentLists::ForEach(Visit&& visit) {
    const std::vector<const List*>& matching = Matching<T>();
    ++visiting;
    // Indices and counts taken now: the visit may add lists and members, which wait for the next call.
    const std::size_t listCount = matching.size();
    for (std::size_t l = 0; l < listCount; ++l) {
        const List& list = *matching[l];
        const std::size_t count = list.members.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Component* member = list.members[i]) visit(*static_cast<T*>(member));
    }
    --visiting;
}

}  // namespace engine
