#pragma once

#include <cstdint>

// How hard an obstacle shakes when struck.
enum class BounceType : std::int32_t { Large = 0, Medium = 1, Small = 2 };
