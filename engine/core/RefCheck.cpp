/*
 * Builds a readable type name and prints it in the one stderr line that precedes the abort on a
 * bad Ref dereference.
 */
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Ref.h"

namespace engine {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

void StopOnEmptyRef(const std::type_info& type, const ObjectHandle* handle) {
    const std::string ref = "Ref<" + ReadableTypeName(type) + ">";
#ifndef NDEBUG
    if (handle && !handle->epitaph.empty()) {
        std::fprintf(stderr, "engine: stale %s dereferenced: its target, %s, is destroyed\n", ref.c_str(), handle->epitaph.c_str());
        std::abort();
    }
#endif
    // A handle outlives its target, so having one means the target died.
    std::fprintf(stderr, "engine: %s %s dereferenced\n", handle ? "stale" : "null", ref.c_str());
    std::abort();
}

}  // namespace engine
