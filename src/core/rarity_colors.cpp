/*
 * Turns an item quality into one of seven colours held as fields.
 */
#include "core/rarity_colors.hpp"

#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(RarityColors);

void RarityColors::describe(Fields& fields) {
    HW_FIELDS(Poor, Common, Uncommon, Rare, Epic, Legendary, CRIME);
}

Color RarityColors::ReturnRarityColor(UIItemQuality itemRarity) const {
    // The order must match UIItemQuality, whose number is the index: Rare is 3 and picks the
    // fourth entry.
    const std::array colors{Poor, Common, Uncommon, Rare, Epic, Legendary, CRIME};
    // As an unsigned number a negative value becomes huge, so one comparison covers both ends.
    const auto index = static_cast<std::size_t>(itemRarity);
    return index < colors.size() ? colors[index] : Color{};
}

}  // namespace hw
