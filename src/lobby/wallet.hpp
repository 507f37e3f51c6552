#pragma once

#include <string_view>

namespace hw {

/// How much gold ("GOLD"), how many gems ("GEM") or how much of a material the player has.
int amountHeld(std::string_view id);

}  // namespace hw
