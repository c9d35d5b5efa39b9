#pragma once

#include <cstdint>

// What a result-screen button does when clicked.
enum class TypeOfButton : std::int32_t { Restart = 0, Next = 1, Start = 2 };
