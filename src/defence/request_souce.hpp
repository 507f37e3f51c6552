#pragma once

#include <string>

#include "platform/base/list.hpp"

namespace hw {

/// A cost: parallel lists of ids ("GOLD", "GEM", "LEVEL" or a material) and amounts.
struct RequestSouce {
    List<std::string> Name;
    List<int> Num;
};

}  // namespace hw
