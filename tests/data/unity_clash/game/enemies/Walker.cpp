/*
 * A constant and unclamped linear interpolation, private to this translation unit.
 */
namespace {

constexpr float kBodyStaysSeconds = 3.0f;
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace
