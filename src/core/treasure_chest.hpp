#pragma once

#include "core/item_kinds.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/record.hpp"

namespace hw {

/// Names to pick from, each as likely as its share of the summed weights.
struct PickList {
    struct Entry {
        std::string name;
        float weight = 0;  ///< a negative one counts as 0
        HW_RECORD(Entry, name, weight);
    };
    List<Entry> entries;
    HW_RECORD(PickList, entries);

    /// Empty for an empty list.
    std::string pick() const;
    /// The entry whose span of the summed weights holds `point` strictly inside, else the first.
    std::string at(float point) const;
};

/// The quality that a pick names, "Common" to "Legendary"; anything else is Poor.
UIItemQuality qualityFromPick(std::string_view name);

/// The loot tables. Every pick first reseeds the dice from the clock.
class TreasureChest : public Component {
public:
    struct QualityValue {
        float IncreasRate = 0;  ///< the weight's growth per quality step
        float Rate = 0;         ///< its base
        HW_RECORD(QualityValue, IncreasRate, Rate);
    };
    struct QualityRate {
        List<QualityValue> qualities;  ///< one for each entry of `HuntTable`
        HW_RECORD(QualityRate, qualities);
    };

    PickList WaveTable;
    PickList HuntTable;  ///< qualities, from the lowest
    PickList HuntETC;    ///< common hunt monsters
    PickList HuntETC2;   ///< named ones
    UIItemQuality quality = UIItemQuality::Poor;
    QualityRate InfinityRate;

    void describe(Fields& fields) override;
    void checkData() override;

    std::string WaveItem() const;
    std::string HuntItem() const;
    std::string HuntIETCtem() const;
    std::string HuntIETCtem2() const;
    /// Weights `HuntTable` for a difficulty or a box's quality.
    void QualityVave(UIItemQuality level);
};

}  // namespace hw
