/*
 * Shows what the player has collected, one slot per costume or relic. AddItem and AddRelics change
 * the slot's record first and then redraw it; a relic change also refreshes the bonuses through
 * CostumeManager and saves. InitCostume or InitRelics has to run before them, as it sets that
 * manager.
 */
#include "lobby/collection_slots.hpp"

#include <fmt/core.h>

#include "backend/network_manager.hpp"
#include "core/chage_and_localiz.hpp"
#include "core/gamemanger.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/lobby_looks.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

constexpr int kJusticePerRelic = 10;

}  // namespace

int ownedParts(const LightCostumeInfo& costume) {
    return static_cast<int>(std::ranges::count(costume.Costume, true, &CostumeObject::isIt));
}

HW_COMPONENT(SlotCostume);

void SlotCostume::describe(Fields& fields) {
    HW_FIELDS(Icons, Title, NumberText);
    HW_OPERATIONS(ShowWindow);
}

void SlotCostume::InitCostume(Ref<CostumeManager> owner) {
    costumeManager = owner;
    LightCostumeInfo = nullptr;
}

void SlotCostume::AddItem(const std::string& name, CostumeType kind) {
    const CostumeInfo* row = costumeManager->costumeDatabase->Get(name);
    // A slot keeps to its first costume; other names are ignored.
    if (!row || (LightCostumeInfo && LightCostumeInfo->Name != name)) return;
    // The member hides the type of the same name, hence the qualified name.
    if (!LightCostumeInfo) LightCostumeInfo = std::make_shared<hw::LightCostumeInfo>(row->Deep({}));
    List<CostumeObject>& parts = LightCostumeInfo->Costume;
    // A kind that no part has marks nothing, yet the slot is still set up and drawn.
    if (const auto part = std::ranges::find(parts, kind, &CostumeObject::CostumeType); part != parts.end())
        part->isIt = true;
    Icons->sprite = row->Icon;
    refresh();
}

void SlotCostume::refresh() {
    const int owned = ownedParts(*LightCostumeInfo);
    Icons->color = owned > 0 ? kLit : kDimmed;
    Icons->greyed = owned == 0;
    Title->setTerm(LightCostumeInfo->Name);
    NumberText->setText(fmt::format("{}/{}", owned, LightCostumeInfo->Costume.size()));
}

void SlotCostume::ShowWindow() {
    if (LightCostumeInfo) costumeManager->ShowWindow(LightCostumeInfo);
}

HW_COMPONENT(SlotRelics);

void SlotRelics::describe(Fields& fields) {
    HW_FIELDS(Icons, Title, NumberText);
    HW_OPERATIONS(ShowRelics);
}

void SlotRelics::InitRelics(Ref<CostumeManager> owner) {
    costumeManager = owner;
    relicsInfo = {};
}

void SlotRelics::AddRelics(const RelicsInfo& row, int count) {
    const int sum = saturatedSum(relicsInfo.Num, count);
    // The name is still empty on the first call, which therefore pays nothing. Later, 95 held plus
    // 8 makes 103: the 3 above the cap are paid as 30, and 100 stay.
    if (sum > kMostRelics && !relicsInfo.Name.empty())
        hub().uIManager->compensate(saturatedProduct(sum - kMostRelics, kJusticePerRelic));
    // A negative count cannot take the number below 0.
    relicsInfo = row.Deep(std::clamp(sum, 0, kMostRelics));

    Title->setText(ChageAndLocaliz::shortName(row.Name));
    NumberText->setText(std::to_string(relicsInfo.Num));
    Icons->sprite = row.Icon;
    Icons->color = relicsInfo.Num > 0 ? kLit : kDimmed;
    Icons->greyed = relicsInfo.Num == 0;
    // Reads relicsInfo back from the slots, so it has to come after the new count is stored.
    costumeManager->RelicsValueSetting();
    gateway().RelicsinfoSave();
}

void SlotRelics::ShowRelics() {
    if (!relicsInfo.Name.empty()) costumeManager->ShowRelics(relicsInfo);
}

}  // namespace hw
