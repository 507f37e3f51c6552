/*
 * Prepares a run's rewards for the result window and shows the details of the one that is picked.
 * showRewards cuts the pending list in DamageCanvas in place, copies it to saveResource and fills
 * the slots from it. ShowItems later uses the slot's number as an index into that copy, so both
 * must keep the same order. Depending on the kind of reward, the details appear in the lobby's own
 * panes or in RewardWindow. itemQuality stands apart and turns an item's secondary abilities into
 * a grade.
 */
#include "core/chage_and_localiz.hpp"
#include "core/content_manager.hpp"
#include "core/costume_table.hpp"
#include "core/gamemanger.hpp"
#include "core/item_tables.hpp"
#include "core/relic_table.hpp"
#include "core/show_damage.hpp"
#include "core/spell_table.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

// Positions of the children in each reward slot, which fillSlot relies on.
enum RewardSlotChild { kIcon, kCount };
/// Of what a lost run shows but does not pay.
constexpr Color kForfeitTint{0.5f, 0.5f, 0.5f, 0.45f};

// A lookup that found no row gives an empty icon name instead of a null access.
template <class Row>
std::string iconOf(const Row* row) {
    return row ? row->Icon : std::string();
}

// Materials, items and relics are found by name, whereas spells and costumes use the costume field
// as their row number.
std::string rewardIcon(const SaveReward& reward) {
    const UIManager& lobby = *hub().uIManager;
    switch (reward.resourceType) {
        case Resource::ETC: return iconOf(lobby.eTCDatabase->GetByID(reward.Name));
        case Resource::ITEM: return iconOf(lobby.EquipmentDatabase->GetByName(reward.iItemInfo.Name));
        case Resource::SPELL: return hub().playerSpellDatabase->Get(reward.costume).Icon;
        case Resource::RULICS: return iconOf(lobby.costumeManager->relicsDatabase->Get(reward.Name));
        case Resource::COSTUME: return lobby.costumeManager->costumeDatabase->get(reward.costume).Icon;
    }
    return {};
}

bool isMaterial(const SaveReward& reward, std::string_view name) {
    return reward.resourceType == Resource::ETC && reward.Name == name;
}

// GOLD is halved in any lost content, 100 to 50. GEM is halved in a Hunt, drops to 0 in Infinity
// and stays whole in the Wave. Other rewards keep their amount.
void cutForLoss(SaveReward& reward, Content content) {
    const bool isGem = isMaterial(reward, "GEM");
    if (isMaterial(reward, "GOLD") || (isGem && content == Content::Hunt))
        reward.Num = toInt(static_cast<float>(reward.Num) * 0.5f);
    if (isGem && content == Content::Infinity) reward.Num = 0;
}

// Slots are reused, so the tint and the count are written each time: a plain reward resets the
// colour, and an uncounted one clears the old figure.
void fillSlot(Image& slot, const SaveReward& reward, bool isForfeit) {
    const bool isCounted = reward.resourceType == Resource::ETC || reward.resourceType == Resource::RULICS;
    Image& icon = *slot.object().child(kIcon)->get<Image>();
    icon.sprite = rewardIcon(reward);
    icon.color = isForfeit ? kForfeitTint : Color{};
    slot.object().child(kCount)->get<Text>()->setText(isCounted ? formatThousands(reward.Num) : "");
}

// Below 1 the grade is the number of thresholds strictly exceeded: 0.75 passes three and gets 3,
// while exactly 0.5 passes none and gets 0. From 1 upwards it is 6.
int gradeOf(float performance) {
    if (performance >= 1) return 6;
    constexpr std::array kThresholds{0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
    return static_cast<int>(std::ranges::count_if(kThresholds, [=](float least) { return performance > least; }));
}

}  // namespace

void ContentManager::showRewards(Content content, bool lost, bool forfeitsAll) {
    // A reference, so the cuts below change the pending rewards themselves and not just what is
    // displayed.
    List<SaveReward>& rewards = hub().DamageCanvas->GetSaveReward();
    if (lost && !forfeitsAll) {
        for (SaveReward& reward : rewards) cutForLoss(reward, content);
    }
    // Copied after the cut, so that the details opened later agree with the amounts in the slots.
    saveResource = rewards;

    // A lost stage or hunt shows only GOLD and GEM. A won run, a lost Wave and a hunt ended by a
    // fall show everything.
    const auto isShown = [&](const SaveReward& reward) {
        return !lost || forfeitsAll || content == Content::Wave || isMaterial(reward, "GOLD") ||
               isMaterial(reward, "GEM");
    };
    NoRewards->setActive(std::ranges::none_of(rewards, isShown));
    // Slots are not closed up: if a lost hunt has an item first and GOLD second, slot 0 is hidden
    // and slot 1 shows the GOLD. That keeps the slot number valid for ShowItems.
    for (int i = 0; i < showReward._Rewards.count(); ++i) {
        Image& slot = *showReward._Rewards[i];
        slot.object().setActive(rewards.hasIndex(i) && isShown(rewards[i]));
        if (!slot.object().activeSelf()) continue;
        fillSlot(slot, rewards[i], forfeitsAll || (lost && !isMaterial(rewards[i], "GOLD")));
    }
}

// Closes the other detail panes first so that only one is open. Materials and items return early
// because the lobby shows them; the other kinds fill MAINITEM and then open RewardWindow. num must
// be an index within saveResource.
void ContentManager::ShowItems(int num) {
    UIManager& lobby = *hub().uIManager;
    RewardWindow->setActive(false);
    lobby.costumeManager->relicsWindow.OBJ->setActive(false);
    lobby.ItemDetail->setActive(false);

    const SaveReward& reward = saveResource[num];
    switch (reward.resourceType) {
        case Resource::ETC: return ETCWindow(reward.Name, reward.Num);
        // A lost run's item never reaches the bag, so it is only looked at.
        case Resource::ITEM:
            hub().ContentLose ? lobby.ShowRandomEquip(reward.iItemInfo) : lobby.showGained(reward.iItemInfo);
            return lobby.placeMainPaneBesideResult();
        case Resource::SPELL: ShowDetailItem(reward.costume, reward.playerSpell); break;
        case Resource::RULICS: ShowDetailItem(reward.Name, reward.Num); break;
        case Resource::COSTUME: ShowDetailItem(reward.costume, reward.Num); break;
    }
    RewardWindow->setActive(true);
}

void ContentManager::ETCWindow(const std::string& Name, int Num) {
    UIManager& lobby = *hub().uIManager;
    if (const itemETCinfo* row = lobby.eTCDatabase->GetByID(Name)) lobby.ShowInventory(*row, Num, false);
}

// Num is the spell's row. The SpellSave is not read and only selects this overload.
void ContentManager::ShowDetailItem(int Num, const SpellSave&) {
    const PlayerSpellInfo& spell = hub().playerSpellDatabase->Get(Num);
    showDetail(spell.Icon, term(spell.Name), term(spell.Description));
}

// type is an index into the costume row's own Costume list; ShowItems passes the reward's Num for
// it.
void ContentManager::ShowDetailItem(int costume, int type) {
    const CostumeInfo& row = hub().uIManager->costumeManager->costumeDatabase->get(costume);
    showDetail(row.Icon, term(row.Name), enumName(row.Costume[type].CostumeType));
}

// A relic's description is simply its count. A name missing from the table still shows, with an
// empty icon.
void ContentManager::ShowDetailItem(const std::string& Name, int Num) {
    showDetail(iconOf(hub().uIManager->costumeManager->relicsDatabase->Get(Name)), ChageAndLocaliz::shortName(Name),
               std::to_string(Num));
}

void ContentManager::showDetail(const std::string& icon, std::string name, std::string description) {
    MAINITEM.Icon->sprite = icon;
    MAINITEM.Name->setText(std::move(name));
    MAINITEM.Descript->setText(std::move(description));
}

// Averages the grades with integer division, so fractions are dropped: performances 0.75, 0.85 and
// 1 grade 3, 4 and 6, and 13 / 3 gives 4, "A Little Good". The seven names match grades 0 to 6. No
// abilities count as the lowest grade, which also avoids dividing by zero.
std::string ContentManager::itemQuality(const List<SCONDARYAB>& abilities) {
    constexpr std::array kGrades{"Very Bad", "Bad", "A Little Bad", "SO SO", "A Little Good", "Good", "Verry Good"};
    int sum = 0;
    for (const SCONDARYAB& ability : abilities) sum += gradeOf(ability.ItemPerformance);
    return kGrades[abilities.empty() ? 0 : sum / abilities.count()];
}

}  // namespace hw
