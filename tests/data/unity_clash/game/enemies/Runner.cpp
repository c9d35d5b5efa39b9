namespace {

constexpr float kBodyStaysSeconds = 2.0f;
float Lerp(double a, double b, double t) { return a + (b - a) * t; }  // an overload: no clash

}  // namespace
