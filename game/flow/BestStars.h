#pragma once

#include <string>

// The most stars each level has been won with, kept in the store under "Stars" and the level
// number. A worse win never lowers them.
class BestStars {
public:
    // 0 for a level never won. A stored value that is no int, or no count of stars, reads as 0
    // and is warned of once per key; the stored value itself stays until a win replaces it.
    static int Of(int level);
    // Keeps `stars` for `level` if it beats the best so far; true when it does.
    static bool Keep(int level, int stars);

    static std::string KeyOf(int level);
};
