#pragma once

#include "platform/scene/component.hpp"

namespace hw {

enum class UIItemQuality;

/// The colour of each item quality.
class RarityColors : public Component {
public:
    Color Poor, Common, Uncommon, Rare, Epic, Legendary, CRIME;

    void describe(Fields& fields) override;
    /// White for a value that is no quality.
    Color ReturnRarityColor(UIItemQuality itemRarity) const;
};

}  // namespace hw
