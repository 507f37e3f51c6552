/*
 * Ties the collection's slots to the two tables by position, so that slot n holds row n. checkData
 * enforces equal sizes, startCostume fills the slots, and later additions are turned from a row or
 * a name into a call on the slot.
 */
#include "lobby/costume_manager.hpp"

#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/base/data_files.hpp"
#include "platform/scene/fields.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {

HW_COMPONENT(CostumeManager);

void CostumeManager::describe(Fields& fields) {
    HW_FIELDS(slotCostumes, slotRelics, costumeWindow, relicsWindow, costumeDatabase, relicsDatabase);
    HW_OPERATIONS(EquipCostume);
}

void CostumeManager::checkData() {
    // The null check comes first, as the size is read from the table itself.
    if (!costumeDatabase || slotCostumes.size() != costumeDatabase->costume.size())
        throw DataError("the collection needs one slot for each row of the costume table");
    if (!relicsDatabase || slotRelics.size() != relicsDatabase->Relics.size())
        throw DataError("the collection needs one slot for each row of the relic table");
    // At least one relic must have no POTION in its name.
    if (!relicsDatabase->Relics.first([](const RelicsInfo& row) { return !containsText(row.Name, "POTION"); }))
        throw DataError("the relic table holds nothing for the relic box");
}

void CostumeManager::startCostume() {
    uIManager = get<UIManager>();
    for (int row = 0; row < slotCostumes.count(); ++row) {
        slotCostumes[row]->InitCostume(this);
        slotCostumes[row]->AddItem(costumeDatabase->get(row).Name, CostumeType::NONE);
    }
    for (int row = 0; row < slotRelics.count(); ++row) {
        slotRelics[row]->InitRelics(this);
        // Adding 0 gives the slot its name, icon and dimmed look without granting a relic.
        AddRelics(row, 0);
    }
}

Ref<SlotCostume> CostumeManager::slotOf(std::string_view name) const {
    for (const Ref<SlotCostume>& slot : slotCostumes)
        if (slot->LightCostumeInfo && slot->LightCostumeInfo->Name == name) return slot;
    return {};
}

void CostumeManager::AddCostume(int row, int part) {
    // Equal sizes make the slot check cover the table too. It comes first because the part is
    // looked up in that row.
    if (!slotCostumes.hasIndex(row) || !costumeDatabase->get(row).Costume.hasIndex(part))
        return Debug::Log("Unknown costume part: " + join(List<int>{row, part}, ":"));
    const CostumeInfo& costume = costumeDatabase->get(row);
    slotCostumes[row]->AddItem(costume.Name, costume.Costume[part].CostumeType);
}

void CostumeManager::AddRelics(int row, int count) {
    if (slotRelics.hasIndex(row)) slotRelics[row]->AddRelics(relicsDatabase->Get(row), count);
}

void CostumeManager::AddRulics(std::string_view name, int count) {
    // An unknown name is dropped before its position is asked for.
    if (relicsDatabase->Get(name)) AddRelics(relicsDatabase->Relics.positionOf(name), count);
}

void CostumeManager::RelicsValueSetting() {
    // Unchanged relics are handed over again as well, under their row number.
    for (int row = 0; row < slotRelics.count(); ++row) hub()._RelicsValue(row, slotRelics[row]->relicsInfo.AblityValue);
}

}  // namespace hw
