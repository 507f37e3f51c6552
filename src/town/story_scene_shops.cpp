/*
 * Sells the goods of the two shops in three steps: ShowPurcharse picks the goods and lists their
 * offers, PurchaseConfirm picks an offer and shows it again, and Purchase pays and hands over. The
 * steps pass their choice on through CurrentItems, BreakInt and BreakIntItem, where -1 means no
 * choice. ShotWindow has to come first, because showOffer reads the resource it sets to tell
 * spells from materials.
 */
#include "backend/network_manager.hpp"
#include "core/chage_and_localiz.hpp"
#include "core/gamemanger.hpp"
#include "core/item_tables.hpp"
#include "core/spell_table.hpp"
#include "lobby/ui_manager.hpp"
#include "lobby/wallet.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/theme.hpp"
#include "town/story_scene.hpp"

namespace hw {
namespace {

std::string counted(const std::string& item, int amount) {
    return term(item) + " " + ChageAndLocaliz::counted(amount);
}

// Spell goods are named by their number, so "7" gives 7; a name that is no number gives -1.
int spellNumber(const std::string& goods) {
    return parseInt(goods).value_or(-1);
}

}  // namespace

void StoryScene::fillSpellRows() {
    const auto& spells = hub().getPSpell()->spells;
    for (int i = 0; i < Spells.count(); ++i) {
        // With 3 spells and 5 rows, rows 3 and 4 are hidden.
        Spells[i]->setActive(spells.hasIndex(i));
        if (!spells.hasIndex(i)) continue;
        Spells[i]->child(0)->child(0)->get<Image>()->sprite = spells[i].Icon;
        Spells[i]->child(1)->get<Text>()->setTerm(spells[i].Name);
    }
}

void StoryScene::ShowPurcharse(const std::string& ObjectName) {
    // Cleared before the search, so that an unknown name leaves nothing chosen and PurchaseConfirm
    // does nothing.
    CurrentItems.clear();
    BreakInt = BreakIntItem = -1;
    DetailPurcharseWindow->setActive(false);
    const auto goods = std::ranges::find(nPCItems->goods, ObjectName, &NPCItems::Name);
    if (goods == nPCItems->goods.end()) return;

    CurrentItems = ObjectName;
    BreakInt = static_cast<int>(goods - nPCItems->goods.begin());
    PurcharseWindow->setActive(true);
    // showOffer only ever turns rows on, so rows left from goods with more offers must be hidden
    // first. The list needs at least as many rows as the goods have offers.
    for (const PuchaseList& row : puchaseList) row.Object->setActive(false);
    for (int i = 0; i < goods->detailItems.count(); ++i) showOffer(puchaseList[i], goods->detailItems[i]);
}

void StoryScene::showOffer(const PuchaseList& row, const DetailItems& offer) const {
    if (resource == Resource::SPELL) {
        const PlayerSpellInfo& spell = hub().getPSpell()->Get(spellNumber(CurrentItems));
        row.Icon->sprite = spell.Icon;
        row.Name->setText(fmt::format("{}({})", term(spell.Name), term("Rare")));
    } else if (const itemETCinfo* material = hub().uIManager->eTCDatabase->GetByID(CurrentItems)) {
        row.Icon->sprite = material->Icon;
        row.Name->setText(counted(CurrentItems, offer.ResponeNumber));
    } else {
        // Goods that are not in the material table leave the row as it was, which is hidden when
        // ShowPurcharse calls.
        return;
    }
    row.Purchase->setText(counted(offer.RequestItem, offer.RequestNumber));
    // An offer that the hero cannot pay for is greyed under its price in red.
    const bool affordable = amountHeld(offer.RequestItem) >= offer.RequestNumber;
    row.Purchase->color = Theme::get().color(affordable ? "gold" : "bad");
    if (const Ref<Object> buy = row.Object->findDescendant("Buy")) buy->get<Button>()->interactable = affordable;
    row.Object->setActive(true);
}

bool StoryScene::confirmAffordable(const DetailItems& offer) const {
    if (amountHeld(offer.RequestItem) >= offer.RequestNumber) return true;
    hub().refuse(offer.RequestItem == "GEM" ? "UP_GEM" : "UP_MATERIAL");
    return false;
}

void StoryScene::PurchaseConfirm(int Value) {
    // Stays -1 if the offer is refused, so Purchase cannot act on an earlier choice.
    BreakIntItem = -1;
    if (BreakInt < 0 || !confirmAffordable(nPCItems->goods[BreakInt].detailItems[Value])) return;
    showOffer(DetailList, nPCItems->goods[BreakInt].detailItems[Value]);
    BreakIntItem = Value;
    DetailPurcharseWindow->setActive(true);
}

void StoryScene::Purchase() {
    DetailPurcharseWindow->setActive(false);
    if (BreakIntItem < 0) return;
    const NPCItems& goods = nPCItems->goods[BreakInt];
    const DetailItems& offer = goods.detailItems[BreakIntItem];
    const bool forGems = offer.RequestItem == "GEM";
    // Checked again, since the hero's holdings may have changed after the offer was confirmed.
    if (!confirmAffordable(offer)) return;
    NetworkManager& network = gateway();
    // Has to come before pay, so that a failed check costs the hero nothing.
    if (!network.reTurnNetwokrOK()) return;

    UIManager& lobby = *hub().uIManager;
    pay(offer.RequestItem, offer.RequestNumber);
    if (!forGems) {
        const int number = spellNumber(goods.Name);
        // Read before HuntSaveSpell, which may raise the saved quality; read afterwards, a newly
        // learnt spell could look like one already held.
        const bool learns = lobby.spellSaves[number].SpellQuality < UIItemQuality::Rare;
        lobby.HuntSaveSpell(number, UIItemQuality::Rare);  // or says what it gave in its place
        lobby.SaveSpell();
        const PlayerSpellInfo& spell = hub().getPSpell()->Get(number);
        if (learns) hub().ARAM(fmt::format("{}({}) {}", term(spell.Name), term("Rare"), term("Obtain")));
    } else {
        lobby.addMaterial(goods.Name, offer.ResponeNumber);
        hub().ARAM(fmt::format("{} {} : {}", term(goods.Name), term("Obtain"), offer.ResponeNumber));
    }
    network.ETCSave();  // also for a book: one that is no better has turned into a material
    // Paying changes what else is affordable: with 12 held and offers at 5 and 10, buying the
    // first leaves 7 and greys the second.
    for (int i = 0; i < goods.detailItems.count(); ++i) showOffer(puchaseList[i], goods.detailItems[i]);
}

}  // namespace hw
