#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Asks the memory system for the cache lines of something a loop will read a few turns on. A
// crowd of a thousand leaves hardly any of its components in cache from one frame to the next, so
// a walk over them waits on one miss after another; asked for ahead, the misses overlap. A hint
// only: nothing changes where it is ignored (the browser's build ignores it).
inline void Prefetch(const void* start, std::size_t bytes) {
    constexpr std::uintptr_t kLine = 64;
    const auto first = reinterpret_cast<std::uintptr_t>(start);
    for (std::uintptr_t line = first & ~(kLine - 1); line < first + bytes; line += kLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
    // GCC counts a prefetch as no effect at all, and drops every call to a function that only
    // prefetches: this empty statement is an effect it must keep.
    asm volatile("");
}

template <class T> void PrefetchObject(const T& object) { Prefetch(&object, sizeof(T)); }

}  // namespace engine
