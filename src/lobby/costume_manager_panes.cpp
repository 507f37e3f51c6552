/*
 * Fills the costume pane and the relics pane and brings one of them to the front. Relics,
 * materials, spells, costumes and defences go through `showInfo`, which writes ready-made texts
 * into the relics pane. `ShowWindow` and `ShowRelics` look up their table row first, so an unknown
 * name leaves the screen as it was.
 */
#include <fmt/core.h>

#include "core/gamemanger.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/lobby_looks.hpp"
#include "lobby/refusals.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

// The scene has a fixed number of lines. With three lines and two effects the third is hidden;
// effects beyond the last line are not shown.
void fillEffects(const List<CostumeEeffectText>& lines, const List<SetItem>& effects, int owned) {
    for (int i = 0; i < lines.count(); ++i) {
        const CostumeEeffectText& line = lines[i];
        line.OBJ->setActive(effects.hasIndex(i));
        if (!effects.hasIndex(i)) continue;
        const SetItem& effect = effects[i];
        line.Title->setText(std::to_string(effect.Nums) + term("SET EFFECT"));
        line.Effect->setText(fmt::format("{} - {}{}", UIManager::SecondAblityString(effect.ability), effect.Values,
                                         UIManager::SecondValue(effect.ability)));
        // The colour follows the effect's position, not the costume: effect 0 takes the colour of
        // quality 1, effect 1 that of quality 2. An effect that needs 4 pieces stays dimmed with 3
        // owned and lights up at 4.
        line.Title->color = line.Effect->color =
            owned < effect.Nums ? kDimmed : hub().itemColor(static_cast<UIItemQuality>(i + 1));
    }
}

void fillParts(const List<Ref<Text>>& labels, const List<CostumeObject>& parts) {
    for (int i = 0; i < labels.count(); ++i) {
        labels[i]->object().setActive(parts.hasIndex(i));
        if (!parts.hasIndex(i)) continue;
        labels[i]->setTerm(enumName(parts[i].CostumeType));
        labels[i]->color = parts[i].isIt ? kLit : kDimmed;
    }
}

}  // namespace

/// The three panes share one place on the screen.
void CostumeManager::showOnly(Ref<Object> pane) {
    // Hiding and showing happen in one pass, so a caller need not know which pane was open before.
    for (const Ref<Object>& other : {uIManager->ItemDetail, costumeWindow.OBJ, relicsWindow.OBJ})
        other->setActive(other == pane);
}

void CostumeManager::ShowWindow(CostumePtr costume) {
    const CostumeInfo* row = costumeDatabase->Get(costume->Name);
    if (!row) return;
    // `EquipCostume` wears this costume, so it has to change together with what the pane shows.
    CurrentLightCostume = costume;
    showCostumeTitle(costume->Name);
    costumeWindow.Descript->setTerm(row->Description);
    costumeWindow.Icon->sprite = row->Icon;
    fillEffects(costumeWindow.costumes, row->SetEffect, ownedParts(*costume));
    fillParts(costumeWindow.Parts, costume->Costume);
    showWear(ownedParts(*costume) > 0);
    showOnly(costumeWindow.OBJ);
}

/// Wear looks ready only for a costume with a piece owned; otherwise its label says that none is.
void CostumeManager::showWear(bool anyOwned) {
    showReadiness(*costumeWindow.OBJ->findDescendant("Wear")->get<Button>(), "Lobby.Wear",
                  anyOwned ? "" : term("Lobby.NoPieceOwned"));
}

void CostumeManager::showCostumeTitle(const std::string& name) {
    const std::string shown = costumeDatabase->Get(name) ? term(name) : name;  // a damaged save may name none
    costumeWindow.Title->setText(name == Equip_Costume ? term("(착용중) ") + shown : shown);
}

void CostumeManager::showInfo(std::string title, std::string description, std::string detail, const std::string& icon) {
    relicsWindow.Title->setText(std::move(title));
    relicsWindow.Descript->setText(std::move(description));
    relicsWindow.Ablility->setText(std::move(detail));
    relicsWindow.Icon->sprite = icon;
    // Hides the progress bar by default, since only relics have one. `ShowRelics` must therefore
    // switch it on after this call, not before.
    relicsWindow.Process->object().parent()->setActive(false);
    showOnly(relicsWindow.OBJ);
}

void CostumeManager::ShowRelics(const LightRelicsinfo& relic) {
    const RelicsInfo* row = relicsDatabase->Get(relic.Name);
    if (!row) return;
    // Here the translated term is split. `ShowETC` does the reverse: it splits the raw description
    // and translates the piece it needs.
    const TwoParts text = splitInTwo(term(relic.Name));
    showInfo(text.first, text.second, fmt::format("{}/{}", relic.Num, SlotRelics::kMostRelics), row->Icon);
    // The cast keeps the division in floating point, so a partly filled bar is not cut down to 0.
    relicsWindow.Process->setFill(static_cast<float>(relic.Num) / SlotRelics::kMostRelics);
    relicsWindow.Process->object().parent()->setActive(true);
    relicsWindow.ProcessText->setText(fmt::format("{}%", relic.Num));
}

void CostumeManager::ShowETC(const itemETCinfo& material, int number, bool possession) {
    // A box has two terms, a heading and a text.
    const TwoParts terms = splitInTwo(material.Description);
    // A description "a/b" shows the term of b. Without a "/" the second part is empty and the
    // whole description is the term.
    showInfo(term(material.Name), term(terms.second.empty() ? terms.first : terms.second),
             fmt::format("{} : {}", term(possession ? "Possession" : "Obtain"), formatThousands(number)),
             material.Icon);
}

// The number is a costume's count of owned parts or, from a defence slot, its class. The
// description is shown as passed, because the callers have already translated it.
void CostumeManager::ShowCostume(const std::string& name, const std::string& description, int number,
                                 const std::string& icon) {
    // A defence's name comes translated already.
    showInfo(costumeDatabase->Get(name) ? term(name) : name, description, term("CurrnetSet") + std::to_string(number),
             icon);
}

void CostumeManager::ShowSpell(const std::string& name, const std::string& description, int level, int quality,
                               const std::string& icon) {
    // The number comes from another player's data, so one that matches no quality is shown as Poor
    // instead of being cast blindly.
    const UIItemQuality known = enumFromNumber<UIItemQuality>(quality).value_or(UIItemQuality::Poor);
    showInfo(term(name), term(description),
             fmt::format("{}:{}\n{}{}", term("LEVEL"), level, term("QUALITY"), term(enumName(known))), icon);
}

}  // namespace hw
