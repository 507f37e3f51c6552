#pragma once

#include <optional>
#include <string>

#include "platform/scene/ref.hpp"

namespace hw {

/// The save of a character's summary as a job of its own, for a caller without the gateway. The game schedules none.
struct NetworkJob : Tracked {
    int Level = 1;
    int EXP = 0;
    int Gold = 0;
    int Gem = 0;
    std::string pos;
    std::string MyNickname;
    std::optional<bool> result;  ///< whether it was saved, once that is known

    void execute();
};

}  // namespace hw
