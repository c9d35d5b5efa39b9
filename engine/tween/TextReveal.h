#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/TweenOptions.h"

namespace engine {

// An end text typed over a start text. At progress p the first round(p × n) visible characters of
// the end text (n of them) show, then the rest of the start text, or random characters when
// scrambling. Characters are UTF-8 code points; rich-text tags are kept whole and never counted.
class TextReveal {
public:
    TextReveal(std::string_view start, std::string_view end, TextOptions options);

    std::string At(float progress) const;

private:
    // A tag or one visible character.
    struct Piece {
        std::string text;
        bool isTag;
    };
    static std::vector<Piece> Split(std::string_view text, bool richText);
    static int VisibleCount(const std::vector<Piece>& pieces);
    // Every tag, and the visible characters whose index passes `keep`.
    template <class Keep>
    static void AppendKept(std::string& out, const std::vector<Piece>& pieces, Keep keep);
    void AppendScramble(std::string& out, int count) const;

    std::vector<Piece> start;
    std::vector<Piece> end;
    int endLength = 0;
    std::vector<std::string> scrambleSet;  // empty when not scrambling
};

}  // namespace engine
