#pragma once

#include <cstdint>

// The hand that holds a marauder's bottle; none leaves both bottles as the template has them.
enum class MaroderState : std::int32_t { left = 0, right = 1, none = 2 };
