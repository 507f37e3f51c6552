/*
 * Runs the smith's reforging, where one secondary ability of a worn item gives way to one from a
 * freshly rolled set. SelectItem, SelectAttribute, ConfirmAttribute, ChangeAttributeMethod and
 * ApplyAttribute are the steps in that order, and three indices, -1 for nothing chosen, carry the
 * state between them. Each whyNo method returns a reason, empty when the step is allowed, and that
 * same reason both bars the action and sets its button. The costs are paid at the roll, so
 * choosing another item or ability afterwards drops the rolled set without a refund.
 */
#include <fmt/core.h>

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "core/item_tables.hpp"
#include "core/show_damage.hpp"
#include "defence/defence_ui_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/refusals.hpp"
#include "lobby/slot_item.hpp"
#include "lobby/ui_manager.hpp"
#include "lobby/wallet.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/theme.hpp"
#include "town/story_scene.hpp"

namespace hw {
namespace {

using RowList = List<Ref<Object>>;

constexpr Color kWhite{}, kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};

/// Null when nothing is worn there.
UIItemInfo* wornItem(int slot) {
    // The pointer leads to the worn item itself, which is how ApplyAttribute changes it. Equip and
    // Items must share one order, since fillItemRows uses the same index for both.
    const auto& item = hub().uIManager->Equip[slot]->uIItemInfo;
    return item ? &*item : nullptr;
}

/// Paints the chosen row, if any, and all others white.
void highlight(const RowList& rows, int chosen, Color color) {
    for (int i = 0; i < rows.count(); ++i) rows[i]->get<Image>()->color = i == chosen ? color : kWhite;
}

// Rows beyond the list are hidden: two abilities in four rows leave the last two off, and an empty
// list hides all four. The old highlight goes first, because an index chosen in the former list
// means nothing in the new one.
void showAbilities(const RowList& rows, const List<SCONDARYAB>& abilities) {
    highlight(rows, -1, kWhite);
    for (int i = 0; i < rows.count(); ++i) {
        rows[i]->setActive(abilities.hasIndex(i));
        if (!abilities.hasIndex(i)) continue;
        const SCONDARYAB& ability = abilities[i];
        rows[i]->child(0)->get<Text>()->setText(hub().uIManager->SecondAblityString(ability.second));
        Text& value = *rows[i]->child(1)->get<Text>();
        value.setText(formatFixed(ability.effectiveValue(), 1) + hub().uIManager->SecondValue(ability.second));
        value.color = hub().AbilityColor(ability.ItemPerformance);
    }
}

}  // namespace

void StoryScene::fillItemRows() {
    for (int slot = 0; slot < Items.count(); ++slot) {
        const UIItemInfo* item = wornItem(slot);
        Items[slot]->child(0)->setActive(!item);
        Items[slot]->child(1)->setActive(item != nullptr);
        if (item) Items[slot]->child(1)->get<Image>()->sprite = item->Icon;
        // An empty place has nothing to reforge: it takes no press.
        if (const Ref<Button> button = Items[slot]->get<Button>()) button->interactable = whyNoSmithItem(slot).empty();
    }
}

void StoryScene::clearSmithChoice() {
    // The indices are reset before showRoll and showReforge, which read them to work out whether
    // the buttons are ready.
    CurrentSelectItem = CurrentSelectAttribute = ChangeSelectAttribute = -1;
    highlight(Items, -1, kWhite);
    showAbilities(CurrentAttribute, {});
    showAbilities(ChangeAttribute, {});
    showRoll(false);
    showReforge();
}

void StoryScene::showRoll(bool rolled) {
    RequestWindow->setActive(!rolled);
    ResultAttribute->setActive(rolled);
    showApply();
}

std::string StoryScene::whyNoSmithItem(int number) const {
    return wornItem(number) ? std::string() : term("DontAble");
}

std::string StoryScene::whyNoApply() const {
    return ChangeSelectAttribute < 0 || !wornItem(CurrentSelectItem) ? term("ChangeAttribute") : std::string();
}

void StoryScene::showApply() {
    if (Apply) showReadiness(*Apply, "Smith.Apply", whyNoApply());
}

void StoryScene::SelectItem(int number) {
    // Clearing comes before the check, so a refused press also leaves nothing chosen. `number` is
    // a copy, which matters when ApplyAttribute passes CurrentSelectItem: this call sets that to
    // -1.
    clearSmithChoice();
    if (refuses(whyNoSmithItem(number))) return;
    const UIItemInfo* item = wornItem(number);
    CurrentSelectItem = number;
    highlight(Items, number, kGreen);
    showAbilities(CurrentAttribute, item->SECOND);
    setThirdCost(item->Main.Main);
    showReforge();
}

void StoryScene::setThirdCost(MainAbility main) {
    // Indexed by the value of MainAbility, so the entries must keep that enum's order: value 2
    // costs 150 of "UNIT".
    static const List<LightETC> kByMainAbility{{"PART", 70}, {"TOWER", 100}, {"UNIT", 150}, {"BOSS", 200}};
    const LightETC& cost = kByMainAbility[static_cast<int>(main)];
    // Only this third cost depends on the item. markCosts and whyNoReforge read it from here, so
    // SelectItem sets it before it calls showReforge.
    requestSouce.Name[2] = cost.Name;
    requestSouce.Num[2] = cost.Num;
    if (const itemETCinfo* material = hub().uIManager->eTCDatabase->GetByID(cost.Name))
        PartRequest->child(0)->child(0)->get<Image>()->sprite = material->Icon;
    PartRequest->child(1)->child(0)->get<Text>()->setTerm(cost.Name);
    PartRequest->child(1)->child(1)->get<Text>()->setText(formatThousands(cost.Num));
}

/// Ticks each cost that is met, and writes a short one's amount in red with what is held beside it.
bool StoryScene::markCosts() {
    bool allMet = true;
    for (int i = 0; i < requestSouce.Name.count(); ++i) {
        const bool known = !requestSouce.Name[i].empty();  // the third waits for an item
        const int held = known ? amountHeld(requestSouce.Name[i]) : 0;
        const bool met = known && held >= requestSouce.Num[i];
        // With 150 needed and 120 held, the row gets the disAble sprite and the "bad" colour, and
        // 120 is written beside the 150. A cost without a name gets no sprite and counts as unmet.
        RequestResoutce[i]->sprite = !known ? "" : met ? hub().defenceUIManager->Able : hub().defenceUIManager->disAble;
        const Ref<Object> texts = RequestResoutce[i]->object().parent()->find("Texts");
        if (const Ref<Object> amount = texts ? texts->find("Amount") : nullptr; amount && known) {
            amount->get<Text>()->color = Theme::get().color(met ? "text" : "bad");
            amount->get<Text>()->setText(fmt::format("{}  <color=muted>{} {}</color>",
                                                     formatThousands(requestSouce.Num[i]), term("Possession"),
                                                     formatThousands(held)));
        }
        // Gathered without leaving the loop early, so that the rows after an unmet cost are
        // painted too.
        allMet &= met;
    }
    return allMet;
}

std::string StoryScene::whyNoReforge() const {
    // The first thing lacking is the one named: item, then ability, then material.
    // ConfirmAttribute relies on the item check, as it uses the worn item without testing it
    // again.
    if (CurrentSelectItem < 0 || !wornItem(CurrentSelectItem)) return term("Smith.ChooseItem");
    if (CurrentSelectAttribute < 0) return term("Smith.ChooseAbility");
    for (int i = 0; i < requestSouce.Name.count(); ++i) {
        if (requestSouce.Name[i].empty() || amountHeld(requestSouce.Name[i]) < requestSouce.Num[i])
            return term("UP_MATERIAL");
    }
    return {};
}

void StoryScene::showReforge() {
    markCosts();
    showReadiness(*Reforge, "Smith.Roll", whyNoReforge());
}

void StoryScene::SelectAttribute(int number) {
    showRoll(false);
    CurrentSelectAttribute = number;
    ChangeSelectAttribute = -1;
    highlight(CurrentAttribute, number, kGreen);
    showReforge();
}

void StoryScene::ConfirmAttribute() {
    // A new roll starts with no result chosen, or the old index would point into the new set.
    ChangeSelectAttribute = -1;
    if (refuses(whyNoReforge())) return;
    const UIItemInfo* item = wornItem(CurrentSelectItem);

    // whyNoReforge has compared every cost with what is held before the first is paid, so a
    // shortage in the third does not use up the other two.
    for (int i = 0; i < requestSouce.Name.count(); ++i) pay(requestSouce.Name[i], requestSouce.Num[i]);
    markCosts();
    ablity = ShowDamage::ItemAdjust(item->Quality, item->EquipType, item->SECOND);
    showAbilities(ChangeAttribute, ablity);
    showRoll(true);
}

void StoryScene::ChangeAttributeMethod(int number) {
    ChangeSelectAttribute = number;
    highlight(ChangeAttribute, number, kRed);
    showApply();
}

void StoryScene::ApplyAttribute() {
    if (refuses(whyNoApply())) return;
    UIItemInfo* item = wornItem(CurrentSelectItem);
    // With 1 chosen on the item and 2 in the roll, ablity[2] replaces SECOND[1] and the other
    // abilities stay.
    item->SECOND[CurrentSelectAttribute] = ablity[ChangeSelectAttribute];
    gateway().InventorySave();
    hub().playerInfo->AdjustAblitiy();
    // Choosing the item afresh shows its new ability and clears both ability choices, so one paid
    // roll can be applied only once.
    SelectItem(CurrentSelectItem);
}

}  // namespace hw
