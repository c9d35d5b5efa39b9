#pragma once

namespace engine {

// How AddForce reads its vector. Force and Acceleration act over the next step; Impulse and
// VelocityChange act at once. Acceleration and VelocityChange ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
