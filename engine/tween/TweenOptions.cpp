/*
 * Binds the tween option enums to their strings, one RegisterEnum call per enum.
 * TweenPlayer::Reflect calls this before it lists its own fields. The strings are written out by
 * hand, so an enumerator added in the header needs its pair here too, and changing a string
 * changes what data must contain.
 */
#include "engine/tween/TweenOptions.h"

#include "engine/reflect/Codec.h"

namespace engine {

void RegisterTweenOptionNames() {
    RegisterEnum<LoopType>({{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});
    RegisterEnum<RotateMode>({{"Shortest", RotateMode::Shortest}, {"FullTurns", RotateMode::FullTurns}});
    RegisterEnum<AxisConstraint>(
        {{"None", AxisConstraint::None}, {"X", AxisConstraint::X}, {"Y", AxisConstraint::Y}, {"Z", AxisConstraint::Z}});
    RegisterEnum<PathType>({{"CatmullRom", PathType::CatmullRom}, {"Linear", PathType::Linear}});
    RegisterEnum<PathMode>({{"Full3D", PathMode::Full3D}, {"TopDown", PathMode::TopDown}});
    RegisterEnum<ScrambleMode>({{"None", ScrambleMode::None},
                                {"All", ScrambleMode::All},
                                {"Uppercase", ScrambleMode::Uppercase},
                                {"Lowercase", ScrambleMode::Lowercase},
                                {"Numerals", ScrambleMode::Numerals},
                                {"Custom", ScrambleMode::Custom}});
}

}  // namespace engine
