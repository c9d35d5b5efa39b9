#pragma once

namespace engine {

// How a tween's progress maps to its value: the classic in/out families, plus linear.
// Default stands for the project-wide choice, Tween::defaultEase, read when the tween runs.
enum class Ease {
    Default,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// The overshoot of the back eases.
inline constexpr float kBackOvershoot = 1.70158f;

// The eased value of progress t in [0, 1]: exactly 0 at 0 and 1 at 1 for every ease, so a tween
// always lands on its end values. Back and elastic eases leave [0, 1] in between.
float EaseValue(Ease ease, float t);

// The names data files use for each ease ("OutQuad", ...).
void RegisterEaseNames();

}  // namespace engine
