#pragma once

#include "core/item_kinds.hpp"
#include "platform/scene/record.hpp"
#include "platform/ui/drop_label.hpp"

namespace hw {

/// The label of a dropped item, spell book or relic. The reward is already in the run's list, so collecting it,
/// by a tap, a touch or after ten seconds, only writes a line in the chat.
class DroppedGear : public DroppedLoot {
public:
    std::string Name;  ///< as shown
    UIItemQuality itemQuality = UIItemQuality::Poor;

    /// Sets up a label that has just been shown.
    void ItemSwpan(std::string text, UIItemQuality quality);
    void onTriggerEnter(Object& other) override;
    void SpawnLabel() override;
    void MouseDownFunction() override { AddItemToInventory(); }
    void AddItemToInventory();
    void SystemLog() const;

private:
    Routine collectLater();

    double shownAt_ = 0;
};

HW_ENUM(CurrencyType, Gold, Gem);

struct Currency {
    hw::CurrencyType CurrencyType = hw::CurrencyType::Gold;
    int CurrencyValue = 0;
    HW_RECORD(Currency, CurrencyType, CurrencyValue);
};

/// The label of a heap of gold or gems. Only gems are credited on pick-up: gold goes through the run's rewards.
class DroppedCurrency : public DroppedLoot {
public:
    std::optional<Currency> currency;

    void describe(Fields& fields) override;
    void GoldSwpan(int amount);
    void SpawnLabel() override;
    void MouseDownFunction() override { AddCurrency(); }
    void AddCurrency();
};

}  // namespace hw
