/*
 * Shows the equipment parts, their next bonus and its price, and raises the chosen part by a
 * level. ShowPart stores the part in SelectInfoPart and its price in requestSouce; PartLeveup
 * checks those two and passes the outcome to PartUp, which refuses or applies it. ShowPart must
 * therefore run before PartLeveup.
 */
#include <fmt/core.h>

#include "backend/network_manager.hpp"
#include "core/equipment_parts.hpp"
#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/kingdom_window.hpp"
#include "heroes/player_info.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

enum PartRefusal { kAllowed, kLacksGold, kLacksGems, kAtCap, kLacksMaterial };

// Indexed by part number, and its length is also the range that ShowPart accepts.
const List<std::string_view> kPartWords{"WEAPONE",  "HELM", "TORSO", "PANT", "ARM",
                                        "SHOULDER", "BELT", "SHOSE", "RING", "EARRING"};

std::string abilityName(int part) {
    switch (abilityOfPart(part)) {
        case MainAbility::DAMAGE: return term("Danage");
        case MainAbility::ARMOR: return term("UnitARMOR");
        case MainAbility::HPVALUE: return term("unitHeal");
        default: return term("unitMana");
    }
}

}  // namespace

void DefenceUIManager::fillPartList() {
    for (int part = 0; part < kEquipmentPartCount; ++part) {
        partList->child(part)->get<KingdomCard>()->showLevel(PartInfo.Level[part], 0);
    }
}

void DefenceUIManager::ShowPart(int Num) {
    if (!kPartWords.hasIndex(Num)) return;
    const int level = PartInfo.Level[Num];
    // The bonus after the upgrade, not the present one. If the part gives 10 now and 12.5 at the
    // next level, the window shows a value of 12.5 and an increase of 2.5.
    const float PartRealValue = bonusOfPart(Num, level + 1);
    const KingdomCard& card = *partList->child(Num)->get<KingdomCard>();
    SelectInfoPart = Num;
    requestSouce = partCost(level);

    hub().getUiFx("WINDOW");
    const PartWindow& window = partWindow;
    window.Part->setActive(true);
    window.title->setText(card.name->text());
    window.picture->sprite = card.icon->sprite;
    window.PartName->setText(
        fmt::format("{}({}/{})", term(kPartWords[Num]), level, partLevelCap(Wisdomsave.BuildLevel[kPartsBuilding])));
    // PartUp writes its warnings into this same line in the refusal colour, so the colour is put
    // back along with the name.
    window.PartName->color = costColor(true);
    window.ValueSum->setText(abilityName(Num) + ":" + formatFixed(PartRealValue, 2));
    window.ProperyText->setText(term("INCREASE") + " : " + formatFixed(PartRealValue - bonusOfPart(Num, level), 2));
    window.ButtonText->setText(term(requestSouce.Name[0] == "GEM" ? "Evolution" : "REINFORCE"));
    for (const int entry : {0, 1}) showCost(*window.RequestImage[entry], *window.Value[entry], requestSouce, entry, "");
}

void DefenceUIManager::PartLeveup() {
    // The building's cap goes before the price, and a level equal to the cap is already refused.
    if (PartInfo.Level[SelectInfoPart] >= partLevelCap(Wisdomsave.BuildLevel[kPartsBuilding])) return PartUp(kAtCap);
    if (!canPay(0)) return PartUp(requestSouce.Name[0] == "GOLD" ? kLacksGold : kLacksGems);
    PartUp(canPay(1) ? kAllowed : kLacksMaterial);
}

void DefenceUIManager::PartUp(int able) {
    if (!LevelUP_Loading) return;
    const auto warn = [this](std::string_view termKey) {
        partWindow.PartName->setText(term(termKey));
        partWindow.PartName->color = costColor(false);
    };
    if (able != kAllowed) {
        warn(able == kAtCap ? "LOWLEVELBUILD" : "UP_MATERIAL");
        return hub().getUiFx("FAILED");
    }
    // Nothing has been changed at this point, so a press without a connection costs nothing and
    // leaves LevelUP_Loading set.
    if (!checkConnection()) return warn("CHECKNET");

    ++PartInfo.Level[SelectInfoPart];
    LevelUP_Loading = false;
    DiscountResource();
    gateway().PartSave(PartInfo, SelectInfoPart);
    gateway().ETCSave();
    gateway().ResourceSave();
    hub().playerInfo->AdjustAblitiy();
    hub().getUiFx("SUCCES");
    redrawBuilding();
    // Comes last because it replaces requestSouce with the price of the following level and
    // redraws the window from the raised one.
    ShowPart(SelectInfoPart);
}

}  // namespace hw
