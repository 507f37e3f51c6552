/*
 * Runs the lobby's spell pages: the spell list, the detail pane with its costs, the loadout and
 * the HUD buttons that cast from it. One row number indexes spellSaves, SpellGroup1 and the spell
 * table alike, and getSelectSpell holds such a row for each slot, or -1 for an empty one.
 * SelectSkill fixes the row and its cost, and ReinforceSkill and ApplaySkill then act on them.
 * Both ask a why-not method first, and the buttons take their look from the same answers. Changes
 * are stored through SaveSpell, which writes loadout, spells and traits together.
 */
#include <fmt/core.h>

#include "backend/network_manager.hpp"
#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "heroes/player_info.hpp"
#include "heroes/skill_buttons.hpp"
#include "lobby/lobby_looks.hpp"
#include "lobby/lobby_rules.hpp"
#include "lobby/refusals.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/text.hpp"
#include "spells/abstract_spell.hpp"

namespace hw {
namespace {

/// The hero's spell slot, and the HUD button, after the four of the loadout.
constexpr int kComboSlot = 4;
// Positions in the parallel Name and Num lists of SpellSource, so their order has to match the
// lists that spellCost returns.
enum CostEntry { kGems, kGold };

const PlayerSpellInfo& spellRow(int row) {
    return hub().getPSpell()->Get(row);
}

// Adds the component just when it is missing, so SettingPlayerSkill can run again after a change
// of loadout without stacking a second handler on a button.
template <class T>
T& ensure(Object& object) {
    return object.has<T>() ? *object.get<T>() : *object.add<T>();
}

// The colour goes to the parent's Image, so a widget passed here needs a parent that carries one.
void tintBackdrop(const Component& widget, Color color) {
    widget.object().parent()->get<Image>()->color = color;
}

}  // namespace

// Row 0 is bound to BUTTON_COMSKILL whatever the loadout holds, which is why whyNotPlaced refuses
// it for the other slots.
void UIManager::SettingPlayerSkill() {
    ensure<SkillClick>(*BUTTON_COMSKILL).InitSkill(kComboSlot);
    BUTTON_COMSKILL->get<Image>()->sprite = spellRow(0).Icon;
    for (int slot = 0; slot < getSelectSpell.count(); ++slot) {
        // -1 is no row of the spell table, so the lookup is skipped and the button stays as it
        // was.
        if (getSelectSpell[slot] == -1) continue;
        ActionButton[slot]->get<Image>()->sprite = spellRow(getSelectSpell[slot]).Icon;
        ensure<SkillClick>(*ActionButton[slot]).InitSkill(slot);
    }
    bindAttackButton(*ActionButton[kComboSlot]);
}

void UIManager::bindAttackButton(Object& button) {
    const int job = hub().attriBute.Job;
    const auto picture = std::ranges::find(characterAttackImage, job, &CharacterAttackImage::Number);
    // A job without an entry in characterAttackImage leaves the picture alone; the press-and-hold
    // handler on child 0 is set up either way.
    if (picture != characterAttackImage.end()) button.child(1)->get<Image>()->sprite = picture->Icon;
    ensure<SkillPressAndHold>(*button.child(0)).InitSkill();
}

void UIManager::PlayerSelectSkill() {
    for (int slot = 0; slot < getSelectSpell.count(); ++slot)
        PlayerSkill[slot].icon->sprite = getSelectSpell[slot] == -1 ? NoneImage : spellRow(getSelectSpell[slot]).Icon;
}

void UIManager::HideSpellDetail() {
    SepllDetailWindwo.Window->setActive(false);
    PlayerSelectSkill();
}

void UIManager::ShowDetailSpell(int num) {
    for (int slot = 0; slot < CheckSpell.count(); ++slot) CheckSpell[slot]->setActive(slot == num);
    // A num outside CheckSpell, such as -1, clears the marks but keeps the slot chosen before.
    if (CheckSpell.hasIndex(num)) CurrentDetailSpell = num;
    SpellAdjust();
}

void UIManager::SpellAdjust() {
    for (int row = 0; row < SpellGroup1.count(); ++row) {
        Object& entry = *SpellGroup1[row];
        entry.setActive(spellSaves.hasIndex(row));
        // Rows beyond the saved spells must stop here, before spellSaves is indexed: with 12
        // entries and 9 saves, entries 9 to 11 are hidden.
        if (!entry.activeSelf()) continue;
        const PlayerSpellInfo& spell = spellRow(row);
        entry.find("Name")->get<Text>()->setTerm(spell.Name);
        entry.find("Icon")->get<Image>()->sprite = spell.Icon;
        entry.find("Frame")->get<Image>()->color = hub().itemColor(spellSaves[row].SpellQuality);
        entry.find("Level")->get<Text>()->setText(fmt::format("Lv : {}", spellSaves[row].skillLevel));
        entry.find("Lock")->setActive(hub().playerInfo->Level < spell.RequestLevel);
        entry.find("Lock/Level")->get<Text>()->setText(std::to_string(spell.RequestLevel));
        // A spell in slot index 2 gets the badge "3". One outside the loadout has slot -1, and its
        // badge is hidden.
        const int slot = getSelectSpell.indexOf(row);
        entry.find("Badge")->setActive(slot >= 0);
        entry.find("Badge/Label")->get<Text>()->setText(std::to_string(slot + 1));
    }
}

void UIManager::SelectSkill(int SelectNum) {
    const PlayerSpellInfo& spell = spellRow(SelectNum);
    const SpellSave& state = spellSaves[SelectNum];
    // Row and cost come before the widgets because showSpellCosts, called last, reads both, partly
    // through whyNoLevelUp.
    CurrentDetailDetailSpell = SelectNum;
    SpellSource = spellCost(SelectNum, state.skillLevel);

    const auto& pane = SepllDetailWindwo;
    pane.Window->setActive(true);
    tintBackdrop(*pane.Title, hub().itemColor(state.SpellQuality));
    tintBackdrop(*pane.Icon, hub().itemColor(state.SpellQuality));
    pane.Icon->sprite = spell.Icon;
    pane.Title->setTerm(spell.Name);
    pane.Context->setTerm(spell.Description);
    const std::string quality = enumName(state.SpellQuality);  // a damaged record may hold a number beyond them
    pane.Quality->setText(world().system<Localization>().contains(quality) ? term(quality) : quality);
    pane.Level->setText(fmt::format("{}/{}", state.skillLevel, kHighestSpellLevel));
    pane.Mana->setText(term("Mpcost") + formatFixed(spell.MPCost, 0));
    pane.CoolTime->setText(term("Cooldown") + formatFixed(spell.Cooldown, 0) + term("T_S"));
    // The element is read from the first battle object, so a spell needs at least one, with an
    // AbstractSpell on it.
    pane.Property->setTerm("P_" + enumName(spell.skillObject[0]->get<AbstractSpell>()->spellProperty));
    // A growth of 0.05 per level at level 3 gives 0.05 * 3 * 100 = 15, shown as "15.00" before the
    // term.
    const float growth = spell.DamageinCreaseNum * static_cast<float>(state.skillLevel) * 100;
    pane.EffectValue->setText(formatFixed(growth, 2) + term("% 증가"));
    showSpellCosts();
}

void UIManager::showSpellCosts() {
    const auto show = [this](CostEntry entry, int owned, Text& amount, Image& icon, Image& mark) {
        const DefenceUIManager& kingdom = *hub().defenceUIManager;
        icon.sprite = eTCDatabase->GetByID(SpellSource.Name[entry])->Icon;
        amount.setText(costText(SpellSource, entry));
        // Most levels cost gold alone; a line that reads "Gem : 0" would ask for nothing.
        amount.object().parent()->setActive(SpellSource.Num[entry] > 0);
        // Owning exactly the price is enough: 500 gold against a cost of 500 is not lacking.
        // whyNoLevelUp compares the same way.
        const bool lacking = owned < SpellSource.Num[entry];
        amount.color = Theme::get().color(lacking ? "bad" : "text");
        mark.sprite = lacking ? kingdom.disAble : kingdom.Able;
    };
    const auto& pane = SepllDetailWindwo;
    // Remembers the amounts these colours stand for; update compares them with the purse and
    // repaints when either has changed.
    costsColouredFor_ = {hub().getGem(), hub().getGold()};
    show(kGems, hub().getGem(), *pane.Request1, *pane.Request1_img, *pane.Request1_imgAble);
    show(kGold, hub().getGold(), *pane.Request2, *pane.Request2_img, *pane.Request2_imgAble);
    // Level up looks ready only when it would raise the spell; the red cost above it says why not.
    pane.LevelUp->interactable = whyNoLevelUp().empty();
}

// Gives the first reason against a level up, or an empty string when there is none. Costs are
// tested before the level cap, so a spell at its highest level can still be refused for gems or
// gold.
std::string UIManager::whyNoLevelUp() const {
    const int row = CurrentDetailDetailSpell;
    if (!spellSaves.hasIndex(row)) return term("Lobby.ChooseSpell");
    if (hub().getGem() < SpellSource.Num[kGems]) return term("UP_GEM");
    if (hub().getGold() < SpellSource.Num[kGold]) return term("UP_GOLD");
    if (spellSaves[row].skillLevel >= kHighestSpellLevel) return term("SepllUpFull");
    return {};
}

// Gives the first reason against placing the chosen spell in the marked slot; empty means
// ApplaySkill may go ahead. The row is checked before spellRow uses it, and the slot last, so
// ApplaySkill can index getSelectSpell without a test of its own.
std::string UIManager::whyNotPlaced() const {
    const int row = CurrentDetailDetailSpell;
    if (std::string why = whyNotAtRest(); !why.empty()) return why;
    if (!spellSaves.hasIndex(row) || row == 0) return term("Lobby.OwnButton");
    const int level = spellRow(row).RequestLevel;
    if (hub().playerInfo->Level < level) return fmt::format(fmt::runtime(term("Lobby.NeedsLevel")), level);
    if (const int slot = getSelectSpell.indexOf(row); slot >= 0)
        return fmt::format(fmt::runtime(term("Lobby.InSlot")), slot + 1);
    if (!getSelectSpell.hasIndex(CurrentDetailSpell)) return term("Lobby.ChooseSlot");
    return "";
}

/// Place looks ready only when it would put the spell into the marked slot; otherwise it reads why not.
void UIManager::showPlace() {
    showReadiness(*SepllDetailWindwo.Place, "Lobby.Place", whyNotPlaced());
}

void UIManager::update() {
    // The pane may be open before SelectSkill has filled SpellSource. An index of kGold, the
    // higher entry, being present covers kGems too.
    const bool isShown = SepllDetailWindwo.Window && SepllDetailWindwo.Window->activeInTree() &&
                         SpellSource.Num.hasIndex(kGold) && SpellSource.Name.hasIndex(kGold);
    if (isShown && costsColouredFor_ != std::pair(hub().getGem(), hub().getGold())) showSpellCosts();
    if (isShown) showPlace();  // the marked slot, the placed spells and the wave change under it
    if (ComItemReinforce.ReinforceWindow && ComItemReinforce.ReinforceWindow->activeInTree()) showReinforce();
    showWearing();
    showGoodsOpen();
    showTraitSlots();
    if (const Ref<Object>& coupons = hub().CouponWindow; coupons && coupons->activeInTree()) {
        showReadiness(*coupons->find("Redeem")->get<Button>(), "Lobby.Redeem",
                      whyNoCoupon(coupons->find("Code")->get<InputField>()->text()));
    }
    if (SeparateButtons && SeparateButtons->activeInTree()) {
        if (const Ref<Object> confirm = SeparateButtons->find("Confirm"))
            showReadiness(*confirm->get<Button>(), "Lobby.Dismantle", whyNoDismantle());
    }
}

void UIManager::ReinforceSkill() {
    const int row = CurrentDetailDetailSpell;
    // SaveSpellAble ends the call without a message, as does a row that spellSaves does not hold.
    if (SaveSpellAble || !spellSaves.hasIndex(row)) return;
    // The refusal is told in the pane, where the spell's description stands.
    if (const std::string why = whyNoLevelUp(); !why.empty()) {
        SepllDetailWindwo.Context->setText("<color=bad>" + why + "</color>");
        return world().system<Interface>().noteRefusal(why);
    }
    // The connection is tested before anything is spent, so a failed check leaves resources and
    // level untouched.
    if (!gateway().reTurnNetwokrOK()) return hub().toast("CHECKNET");

    // The charge has to come before SelectSkill below, which replaces SpellSource with the price
    // of the next level.
    DiscountResource(SpellSource);
    gateway().ETCSave();
    gateway().ResourceSave();
    ++spellSaves[row].skillLevel;
    // Redraws the pane for the raised level and puts the description back where a refusal may have
    // stood.
    SelectSkill(row);
    SpellAdjust();
    SaveSpell();
    hub().playerInfo->ChangeUpgrade(spellRow(row).Name, spellSaves[row].skillLevel);
}

void UIManager::ApplaySkill() {
    const int row = CurrentDetailDetailSpell;
    if (refuses(whyNotPlaced())) return;
    Debug::Log(fmt::format("{}번째 적용", row));

    // The new row overwrites whatever the slot held. The buttons, the hero, the list and the save
    // below all read getSelectSpell, so this comes first.
    getSelectSpell[CurrentDetailSpell] = row;
    SettingPlayerSkill();
    hub().playerInfo->PlayerInit(getSelectSpell);
    SpellAdjust();
    SaveSpell();
    PlayerSelectSkill();
}

// Each spell becomes "level:quality" and its place in the list is its only identity: levels 3 and
// 1 with qualities 2 and 0 give "3:2/1:0". Reordering spellSaves would hand the values to other
// spells.
void UIManager::SaveSpell() {
    List<std::string> spells;
    for (const SpellSave& spell : spellSaves)
        spells.push_back(fmt::format("{}:{}", spell.skillLevel, toInt(spell.SpellQuality)));
    gateway().SpellSave(join(getSelectSpell, "/"), join(spells, "/"), join(CharacteristicList, "/"));
}

void UIManager::HuntSaveSpell(int Number, UIItemQuality quality) {
    // A book of equal or lower quality never changes the spell; it is turned into material
    // instead, and nothing is saved here.
    if (quality <= spellSaves[Number].SpellQuality) return compensate(justiceForBook(quality));
    spellSaves[Number].SpellQuality = quality;
    // The quality selects the spell's battle object.
    hub().playerInfo->PlayerInit(getSelectSpell);
    SaveSpell();
}

void UIManager::compensate(int justice) {
    hub().ARAM(fmt::format("{} {} : {}", term("MissReward"), term("Obtain"), justice));
    addMaterial(kJusticeId, justice);
}

}  // namespace hw
