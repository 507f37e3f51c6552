/*
 * Turns a number of seconds into text with localized unit marks, leaving out parts that are zero.
 */
#include "defence/defence_ui_manager.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/strings.hpp"

namespace hw {

std::string DefenceUIManager::ReturnTimes(int Second) {
    constexpr int kMinute = 60;
    constexpr int kHour = 3600;
    if (Second <= kMinute) return std::to_string(Second) + term("T_S");
    // Exactly 3600 stays under the hour step and reads as 60 minutes, while 3725 gives 1, 2 and 5.
    const int hours = Second > kHour ? Second / kHour : 0;
    const int rest = Second - hours * kHour;
    List<std::string> pieces;
    for (const auto& [count, unit] : {std::pair{hours, "T_H"}, {rest / kMinute, "T_M"}, {rest % kMinute, "T_S"}}) {
        if (count > 0) pieces.push_back(std::to_string(count) + term(unit));
    }
    return join(pieces, ":");
}

}  // namespace hw
