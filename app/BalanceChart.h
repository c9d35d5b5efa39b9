#pragma once

#include <ostream>

#include "app/BalanceTally.h"

namespace horde {

// The tally as a picture: above, each skill's win rate by level; below, its median level time.
// A plain SVG drawing, one polyline a skill in each panel.
void WriteBalanceChart(const BalanceTally& tally, std::ostream& out);

}  // namespace horde
