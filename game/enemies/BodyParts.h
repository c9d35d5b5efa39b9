#pragma once

#include <cstdint>

// The region of the body a hit box covers; it decides what a hit there does.
enum class BodyParts : std::int32_t { Head = 0, Leg = 1, Hand = 2, Body = 3 };
