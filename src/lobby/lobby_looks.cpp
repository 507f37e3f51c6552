/*
 * Builds the short texts that the lobby's widgets share, from translated terms and formatted
 * figures.
 */
#include "lobby/lobby_looks.hpp"

#include <fmt/core.h>

#include "core/item_info.hpp"
#include "defence/request_souce.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/text/strings.hpp"

namespace hw {

TwoParts splitInTwo(std::string_view text) {
    std::vector<std::string> parts = split(text, '/');
    // Guarantees two parts: "a" gives "a" and an empty text, and "a/b/c" loses its "c".
    parts.resize(2);
    return {parts[0], parts[1]};
}

std::string statFigure(float value) {
    // Rounds to hundredths, so 1.256 becomes 126 and then 1.26. Going back to float lets the
    // shortest form stay "1.26".
    return groupThousands(formatShortest(static_cast<float>(std::round(value * 100.0) / 100)));
}

std::string withRelics(const std::string& value, float relics) {
    return value + "(" + statFigure(relics) + ")";
}

std::string manaWithRelics(float mana, float relics) {
    return formatFixed(mana, 2) + "(" + formatFixed(relics, 2) + ")";
}

std::string titleOf(const UIItemInfo& item) {
    return fmt::format("{}(+{})", term(item.Name), item.Reinforce);
}

// `Name` and `Num` run in parallel, so `entry` must be valid in both.
std::string costText(const RequestSouce& cost, int entry) {
    return fmt::format("{} : {}", term(cost.Name[entry]), formatThousands(cost.Num[entry]));
}

}  // namespace hw
