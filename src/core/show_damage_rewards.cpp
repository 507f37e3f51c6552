/*
 * Collects the rewards of a run and pays them out at its end. The ConfirmResource overloads append
 * to saveRewards, ExpUP adds to the run's experience, and ResetResource empties both, hands the
 * rewards to a Crediting and saves what changed. SaveReward is shared by all kinds, so the meaning
 * of its costume and Num fields depends on resourceType.
 */
#include "backend/network_manager.hpp"
#include "core/costume_table.hpp"
#include "core/drop_rules.hpp"
#include "core/gamemanger.hpp"
#include "core/item_tables.hpp"
#include "core/relic_table.hpp"
#include "core/show_damage.hpp"
#include "heroes/player_info.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/base/log.hpp"
#include "platform/scene/world.hpp"

namespace hw {
namespace {

constexpr float kExperienceOutsideHunts = 0.75f;
constexpr int kExperienceEvent = 1;
constexpr int kRandomCostumes = 6;

int share(int amount, float factor) {
    return toInt(static_cast<float>(amount) * factor);
}

/// Hands rewards to their collections, and saves those collections that do not save themselves.
class Crediting {
public:
    explicit Crediting(bool lost) : lost_(lost) {}

    void credit(const SaveReward& reward) {
        const bool isCounted = reward.resourceType == Resource::ETC;
        // Gold is paid even after a lost run. Gems are set to 0 then, and everything else is
        // dropped by the return below.
        if (isCounted && reward.Name == "GOLD") return hub().setGold(reward.Num);
        if (isCounted && reward.Name == "GEM") return hub().setGem(lost_ ? 0 : reward.Num);
        if (lost_) return;

        UIManager& lobby = *hub().uIManager;
        switch (reward.resourceType) {
            case Resource::ETC: creditMaterial(lobby, reward); break;
            case Resource::ITEM: lobby.ItemAdd(reward.iItemInfo); break;
            // For a spell, the costume field holds its row in the spell table.
            case Resource::SPELL: lobby.HuntSaveSpell(reward.costume, reward.playerSpell.SpellQuality); break;
            case Resource::RULICS: lobby.costumeManager->AddRulics(reward.Name, reward.Num); break;
            case Resource::COSTUME:
                // For a costume, Num is the index of the part, not an amount.
                lobby.costumeManager->AddCostume(reward.costume, reward.Num);
                costumesChanged_ = true;
                break;
        }
    }

    // Runs once after all credits, so that many materials cost one save. Without a network the
    // player gets a message and neither collection is saved here.
    void save() const {
        NetworkManager& network = *NetworkManager::networkManager;
        if (!network.reTurnNetwokrOK()) return hub().ARAM("Check Network");
        if (materialsChanged_) network.ETCSave();
        if (costumesChanged_) network.CostumeSave();
    }

private:
    void creditMaterial(UIManager& lobby, const SaveReward& reward) {
        const itemETCinfo* row = lobby.eTCDatabase->GetByID(reward.Name);
        // An unknown name is skipped without setting the flag, so it alone causes no save.
        if (!row) return Log::warn("no material \"{}\" to credit", reward.Name);
        lobby.ETC_ItemAdd(*row, reward.Num);
        materialsChanged_ = true;
    }

    bool lost_;
    bool materialsChanged_ = false;
    bool costumesChanged_ = false;
};

}  // namespace

void ShowDamage::ConfirmResource(Resource kind, std::string name, int count) {
    for (SaveReward& reward : saveRewards) {
        if (reward.resourceType != kind || reward.Name != name) continue;
        // Materials add up: GEM 1 followed by GEM 15 leaves one entry of 16. Other kinds keep
        // their first entry, so the same relic twice still counts 1.
        if (kind == Resource::ETC) reward.Num = saturatedSum(reward.Num, count);
        return;
    }
    Log::info("{} : {} : {}", enumName(kind), name, count);
    saveRewards.push_back({.resourceType = kind, .Name = std::move(name), .Num = count});
}

// Items are never merged, since two of the same name can differ in their rolls.
void ShowDamage::ConfirmResource(Resource kind, UIItemInfo item) {
    saveRewards.push_back({.iItemInfo = std::move(item), .resourceType = kind});
}

// SpellSave's constructor from a number is explicit, which keeps this overload apart from the one
// for costumes.
void ShowDamage::ConfirmResource(Resource kind, int spell, SpellSave state) {
    saveRewards.push_back({.playerSpell = state, .resourceType = kind, .costume = spell});
}

void ShowDamage::ConfirmResource(Resource kind, int costume, int part) {
    saveRewards.push_back({.resourceType = kind, .costume = costume, .Num = part});
}

void ShowDamage::ExpUP(int experience) {
    Gamemanger& game = hub();
    // The reduction comes first, so the relic bonus shrinks with it: 100 outside a hunt becomes
    // 75, and a relic value of 0.2 adds 15, for 90 without an event. The event's factor does not
    // touch the bonus.
    if (game.CurrentContent != Content::Hunt) experience = share(experience, kExperienceOutsideHunts);
    const int bonus = share(experience, game.getRelicsvalue(RelicRow::kExperience));
    game.setExp(saturatedSum(bonus, game.getEvent(kExperienceEvent) ? share(experience, kEventFactor) : experience));
}

void ShowDamage::ResetResource(bool lost, Content) {
    // The run is emptied first, so that nothing can be credited twice.
    const List<SaveReward> rewards = std::exchange(saveRewards, {});
    // Must be read before ResetExp clears it; SumEXP needs it at the end.
    const int experience = hub().getExp();
    hub().ResetExp();
    // Clearing the two Max counters gives the next run its full allowance of items and gems.
    SumDamage = AllySumDamage = MaxItems = MaxGems = 0;

    Crediting crediting(lost);
    for (const SaveReward& reward : rewards) crediting.credit(reward);
    crediting.save();
    hub().playerInfo->SumEXP(earnedExperience(experience, lost));
}

void ShowDamage::setMember(std::string kind) {
    const CostumeManager& collection = *hub().uIManager->costumeManager;
    if (kind == "RULICS") {
        const Rows<RelicsInfo>& relics = collection.relicsDatabase->Relics;
        ConfirmResource(Resource::RULICS, relics[dice().range(0, relics.count())].Name, 1);
    } else if (kind == "COSTUME") {
        Log::info("랜덤 코스튬");
        // Draws a costume from rows 0 to 5, then one of its parts, so the table needs at least six
        // rows.
        const int costume = dice().range(0, kRandomCostumes);
        ConfirmResource(Resource::COSTUME, costume,
                        dice().range(0, collection.costumeDatabase->get(costume).Costume.count()));
    }
}

}  // namespace hw
