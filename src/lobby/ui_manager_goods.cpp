/*
 * Keeps count of the player's goods and opens boxes. GoodsItem_oPen chooses a box, GoodsOpen
 * checks it and starts the animation, and RandomOpen then rolls the content, takes one box off and
 * saves. BoxName follows the window, while openingBox_ holds the box being opened. The result is
 * left in shared fields, from which RandomItemConfirm later shows it.
 */
#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/lobby_looks.hpp"
#include "lobby/refusals.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

using enum UIItemQuality;

constexpr int kSetBoxChance = 80;

// Ties a box to its roll and to the kind of thing it yields, so a new kind of box needs just
// another row in kBoxes.
struct BoxKind {
    // Must equal the goods' name letter for letter; a box that matches no row is used up without a
    // result.
    std::string_view name;
    // Ends up in BoxResource, by which RandomItemConfirm chooses what to show.
    Resource content;
    // A plain function pointer, so the lambdas capture nothing and get the manager as an argument.
    // False means that nothing was gained and the box is kept.
    bool (*roll)(UIManager&);
};

// An equipment box's name tells how good its content can be expected to get; its argument is the lowest quality.
constexpr BoxKind kBoxes[] = {
    {"EquipRare", Resource::ITEM, [](UIManager& lobby) { return lobby.Equip_Random(Poor); }},
    {"EquipEpic", Resource::ITEM, [](UIManager& lobby) { return lobby.Equip_Random(Common); }},
    {"EquipLegandary", Resource::ITEM, [](UIManager& lobby) { return lobby.Equip_Random(Uncommon); }},
    {"EtcRare", Resource::ETC, [](UIManager& lobby) { return lobby.ETC_Random(Rare); }},
    {"EtcEpic", Resource::ETC, [](UIManager& lobby) { return lobby.ETC_Random(Epic); }},
    {"EtcLegandary", Resource::ETC, [](UIManager& lobby) { return lobby.ETC_Random(Legendary); }},
    {"SpellRare", Resource::SPELL, [](UIManager& lobby) { return lobby.Spell_Random(Rare); }},
    {"SpellEpic", Resource::SPELL, [](UIManager& lobby) { return lobby.Spell_Random(Epic); }},
    {"SpellLegandary", Resource::SPELL, [](UIManager& lobby) { return lobby.Spell_Random(Legendary); }},
    {"FiexBox", Resource::ITEM,
     [](UIManager& lobby) { return lobby.Equip_Random(Rare, SecondaryAbility::FLEXIBILITY); }},
    {"SetBox", Resource::ITEM, [](UIManager& lobby) { return lobby.Equip_Random(Epic, kSetBoxChance); }},
    {"RelicsBox", Resource::RULICS, [](UIManager& lobby) { return lobby.RelicsRandom(); }},
};

}  // namespace

// The pointer leads into GoodsInventory itself, so changes through it count. It is null for an
// unknown name.
GoodsItem* UIManager::findGoods(std::string_view name) {
    const auto found = std::ranges::find(GoodsInventory, name, &GoodsItem::Name);
    return found == GoodsInventory.end() ? nullptr : &*found;
}

// A negative number takes goods away, as RandomOpen does with -1. An unknown name changes no
// count, yet the display is still refreshed.
void UIManager::Godds_ItemAdd(std::string_view Goods, int Num) {
    if (GoodsItem* goods = findGoods(Goods)) goods->Num = saturatedSum(goods->Num, Num);
    GoodsSettings();
}

// Expects under GoodParent an object named after each of the goods, with an "Icon" somewhere below
// it.
void UIManager::GoodsSettings() {
    for (const GoodsItem& goods : GoodsInventory) {
        goods.GoodNum->setText(formatThousands(goods.Num));
        GoodParent->find(goods.Name)->findDescendant("Icon")->get<Image>()->color = goods.Num > 0 ? kLit : kDimmed;
    }
    // The open window shows the count of the chosen box, or 0 while BoxName matches nothing.
    const GoodsItem* shown = findGoods(BoxName);
    goodsWindow.ItemNum->setText(formatThousands(shown ? shown->Num : 0));
}

void UIManager::GoodsItem_oPen(const std::string& Name) {
    const itemETCinfo* row = eTCDatabase->GetByID(Name);
    // Leaves before BoxName changes, so an unknown name does not disturb the box already chosen.
    if (!row) return;
    BoxName = Name;
    // One description holds two terms, the first for the title and the second for the text below
    // it.
    const TwoParts terms = splitInTwo(row->Description);
    goodsWindow.ItemName->setTerm(Name);
    goodsWindow.Icon->sprite = row->Icon;
    goodsWindow.Title->setTerm(terms.first);
    goodsWindow.Context->setTerm(terms.second);
    goodsWindow.Window->setActive(true);
    // Must follow the change of BoxName, from which it finds the count to show.
    GoodsSettings();
}

/// Open looks ready only where a box may be opened; otherwise it reads why not, following the wave while shown.
void UIManager::showGoodsOpen() {
    if (goodsWindow.Window && goodsWindow.Window->activeInTree())
        showReadiness(*goodsWindow.Window->find("Open")->get<Button>(), "Lobby.Open", whyNoOpen());
}

// The wave is asked about first, so during a wave the player reads that reason even without a box.
std::string UIManager::whyNoOpen() {
    if (std::string why = whyNotAtRest("MOVE_WAVE", "CURRENT_WAVE"); !why.empty()) return why;
    const GoodsItem* goods = findGoods(BoxName);
    return goods && goods->Num > 0 ? std::string() : term("Lobby.NoneOwned");
}

void UIManager::GoodsOpen() {
    if (refuses(whyNoOpen())) return;
    const GoodsItem* goods = findGoods(BoxName);
    // BoxOpenning lets one opening run at a time; a further click has no effect until RandomOpen
    // clears it.
    if (!gateway().reTurnNetwokrOK() || !goods || BoxOpenning) return;
    hub().getUiFx("OPENNINGBOX");
    BoxOpenning = true;
    // Kept apart from BoxName, which changes if the player looks at other goods during the
    // animation.
    openingBox_ = BoxName;
    BoxOpenAnimation->object().find("Box")->get<Image>()->sprite = goodsWindow.Icon->sprite;
    BoxOpenAnimation->object().setActive(true);
    BoxOpenAnimation->setTrigger("Open");
}

void UIManager::RandomOpen() {
    BoxOpenAnimation->object().setActive(false);
    // Reads and clears the flag in one step, so one opening yields one result, and a call without
    // an opening just hides the animation.
    if (!std::exchange(BoxOpenning, false)) return;
    if (!gateway().reTurnNetwokrOK()) return hub().toast("CHECKNET");
    // The box is taken off after the roll, so a failed roll or a lost connection costs no box.
    if (!rollBox(openingBox_)) return;
    Godds_ItemAdd(openingBox_, -1);
    gateway().GoodsSave();
}

/// Goods that are no kind of box are used up without a result.
bool UIManager::rollBox(const std::string& name) {
    const BoxKind* box = std::ranges::find(kBoxes, name, &BoxKind::name);
    if (box == std::end(kBoxes)) return true;
    if (!box->roll(*this)) return false;
    // Set after a successful roll only. "EtcEpic", for example, leaves Resource::ETC here, and
    // confirming then opens the inventory on the material.
    BoxResource = box->content;
    return true;
}

// Shared with dismantling, and resets the title's colour so that none carries over from an earlier
// result.
void UIManager::showResult(const std::string& icon, std::string title, std::string number) {
    goodsWindowResult.Icon->sprite = icon;
    goodsWindowResult.Title->setText(std::move(title));
    goodsWindowResult.Title->color = kLit;
    goodsWindowResult.Number->setText(std::move(number));
    goodsWindowResult.Window->setActive(true);
}

// Relies on BoxResource and randomItem describing the same result; if the item or name is not
// found, nothing opens.
void UIManager::RandomItemConfirm() {
    switch (BoxResource) {
        case Resource::ITEM:
            if (randomItem.itemInfo) showGained(*randomItem.itemInfo);
            return;
        case Resource::SPELL: return hub().toast("스펠창으로 확인하실 수 있습니다.");
        case Resource::RULICS:
            for (const Ref<SlotRelics>& slot : costumeManager->slotRelics)
                if (slot->relicsInfo.Name == randomItem.Name) return slot->ShowRelics();
            return;
        case Resource::ETC:
            if (const itemETCinfo* row = eTCDatabase->GetByID(randomItem.Name))
                ShowInventory(*row, randomItemNum, false);
            return;
        case Resource::COSTUME: return;
    }
}

}  // namespace hw
