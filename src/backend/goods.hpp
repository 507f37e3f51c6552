#pragma once

#include "platform/text/strings.hpp"

namespace hw {

/// Whether a reward of this name is a box of the goods panel rather than a material.
inline bool isGoodsName(std::string_view name) {
    return containsText(name, "Box") || containsText(name, "Rare") || containsText(name, "Epic") ||
           containsText(name, "Legandary");
}

}  // namespace hw
