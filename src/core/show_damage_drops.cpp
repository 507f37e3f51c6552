/*
 * Decides what falls when enemies, bosses and Infinity milestones are beaten, and shows it in the
 * scene. The request methods take a name from the loot table or a fixed reward and pass it to a
 * drop method, which records it through ConfirmResource and then shows a label, text or toast.
 * Recording does not pay out: the rewards wait in the run's list until ResetResource credits them.
 * MaxItems and MaxGems carry the run's allowances from one request to the next, and ResetResource
 * sets them back to zero.
 */
#include "core/chage_and_localiz.hpp"
#include "core/content_manager.hpp"
#include "core/drop_rules.hpp"
#include "core/gamemanger.hpp"
#include "core/item_tables.hpp"
#include "core/relic_table.hpp"
#include "core/show_damage.hpp"
#include "core/treasure_chest.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/base/log.hpp"
#include "platform/scene/world.hpp"

namespace hw {
namespace {

constexpr int kMostWaveGems = 2;
// Items and relics from hunts draw on this one allowance. Boss items call dropHuntItem directly
// and do not use it up.
constexpr int kMostHuntItems = 5;
constexpr int kBossItems = 2;
constexpr int kGoldEvent = 0;
constexpr int kSocketPercent = 10;
/// The first Infinity stages give a weapon, with one of the two best factors.
constexpr int kStarterStages = 2;
constexpr int kFinePerformance = 8;

// The list must not be empty, since there would be no valid index. Hence the emptiness tests on
// the hunt's item types and spells before they are drawn from.
template <class T>
T anyOf(const List<T>& choices) {
    return choices[dice().range(0, choices.count())];
}

std::string textOf(std::string_view term) {
    return ChageAndLocaliz::getLangage(term);
}

Vec3 heroPosition() {
    return hub().Player->position();
}

UIItemQuality pickQuality() {
    return qualityFromPick(hub().LootTable->HuntItem());
}

// The length of the list is the number of sockets: nine times in ten it is empty, otherwise it
// holds one or two zeros.
List<int> rollSockets() {
    return List<int>(dice().percent(kSocketPercent) ? static_cast<std::size_t>(dice().range(1, 3)) : 0);
}

}  // namespace

void ShowDamage::Request_Wave(Vec3 point, int level, int kind) {
    const std::string name = hub().LootTable->WaveItem();
    if (name == "GOLD") {
        dropGold(point, baseGold(level, kind, false), std::nullopt);
    } else if (name == "TOWER" || name == "UNIT" || name == "BOSS" || name == "PART") {
        ConfirmResource(Resource::ETC, name, 1);
        // Several material names share this one marker; the name itself matters only to the
        // recorded reward.
        SpwanETC(point);
    } else if (name == "GEM" && MaxGems < kMostWaveGems) {
        // Once two wave gems have fallen, a further GEM result matches no branch and drops
        // nothing. Gems from hunts are not counted here.
        ++MaxGems;
        award("GEM", 1);
        showGem(point);
    }
}

void ShowDamage::Request_HUNT(Vec3 point, int level, int kind) {
    // Kind 0 has its own loot table and is the one that can yield relics; spells come from the
    // other kinds.
    const bool isCommon = kind == 0;
    const std::string name = isCommon ? hub().LootTable->HuntIETCtem() : hub().LootTable->HuntIETCtem2();
    if (name == "GOLD") {
        dropGold(point, baseGold(level, kind, true), hub().AddGold);
    } else if (name == "GEM") {
        ConfirmResource(Resource::ETC, "GEM", 1);
        showGem(point);
    } else if (name == "ITEM") {
        // The counter rises even when the limit is already passed, so it tells how many drops were
        // attempted, not how many fell.
        if (++MaxItems <= kMostHuntItems) dropHuntItem(point);
    } else if (name == "RELICS" && isCommon && huntRootAble.Relics && !huntRootAble.AbleRelics.empty()) {
        // The tests for relics come before the increment, so a relic the level cannot give costs
        // nothing from the allowance.
        if (++MaxItems <= kMostHuntItems) dropRelic(hub().uIManager->RelicsNoPotion(huntRootAble.AbleRelics));
    } else if (name == "SPELL" && !isCommon && huntRootAble.Spell && !huntRootAble.AbleSpell.empty()) {
        dropSpell();
    }
}

void ShowDamage::RequestBoss(Vec3 point, int bossValue) {
    // With a boss value of 5 and a current quality numbered 2, this awards 5 + 2 * 10 + 10 = 35.
    award("Justice", saturatedSum(bossValue, toInt(hub().CurrentQuality) * 10 + 10));
    for (int i = 0; i < kBossItems; ++i) dropHuntItem(point);
}

void ShowDamage::Request_Infinity(InfinityPart part) {
    // Infinity requests carry no position of their own, so the rewards appear at the hero.
    const Vec3 point = heroPosition();
    switch (part) {
        case InfinityPart::NamedsKill: dropRelic(hub().uIManager->RelicsNoPotion()); break;
        case InfinityPart::BossKill:
            ConfirmResource(Resource::ETC, "ConQuer", 25);
            award("GEM", 15);
            SpwanETC(point);
            break;
        case InfinityPart::StatusDefence:
            award("ConQuer", 15);
            SpwanETC(point);
            break;
        case InfinityPart::AllKill:
            award("ConQuer", 5);
            // Stages count from 0 here, so stages 0 and 1 give the starter weapon and stage 2 is
            // the first with a random item.
            if (hub().enemyManager->CurrentStage < kStarterStages) {
                JustItemInfininity(point, UIItemQuality::Common, ItemType::WEAPONE);
            } else {
                SpwanQualityItem(point);
            }
            break;
    }
}

void ShowDamage::SpwanQualityItem(Vec3 point, ItemType type) {
    // The difficulty shifts the picked quality before the hero's level caps it, so the cap has the
    // last word. std::min needs the qualities to be numbered from worst to best.
    dropItem(point, std::min(itemQualityOn(hub().CurrentQuality, pickQuality()), MaxAble()), type, 0);
}

// Unlike the overload with a type, this one uses the picked quality without the difficulty's
// adjustment.
void ShowDamage::SpwanQualityItem(Vec3 point) {
    const UIItemQuality quality = std::min(pickQuality(), MaxAble());
    dropItem(point, quality, PartRandom(), 0);
}

void ShowDamage::JustItemInfininity(Vec3 point, UIItemQuality quality, ItemType type) {
    dropItem(point, quality, type, kFinePerformance);
}

UIItemQuality ShowDamage::MaxAble() const {
    return bestQualityAt(hub().playerInfo->Level);
}

ItemType ShowDamage::PartRandom() const {
    if (hub().CurrentContent == Content::Hunt) return anyOf(slotsOfHunt(hub().contentManager->HuntLevel));
    // The cast needs the item types to be numbered from 0 without gaps.
    return static_cast<ItemType>(dice().range(0, enumCount<ItemType>()));
}

/// The difficulty's factor is credited, but neither shown nor applied to the relics' share.
void ShowDamage::dropGold(Vec3 point, int base, std::optional<float> difficultyFactor) {
    // With a base of 100, a relic value of 0.2, no event and a difficulty factor of 1.5,
    // Relicsgold is 20, the credit is 150 + 20 = 170 and the text shows 120. The event raises the
    // base amount but not the relics' share.
    Relicsgold = toInt(static_cast<float>(base) * hub().getRelicsvalue(RelicRow::kGold));
    const int amount = hub().getEvent(kGoldEvent) ? toInt(static_cast<float>(base) * kEventFactor) : base;
    const int credited = difficultyFactor ? toInt(static_cast<float>(amount) * *difficultyFactor) : amount;
    ConfirmResource(Resource::ETC, "GOLD", saturatedSum(Relicsgold, credited));
    request_GoldText(point, saturatedSum(Relicsgold, amount));
}

void ShowDamage::showGem(Vec3 point) {
    request_GemText(point, 1);
    SpwanGem(point);
}

void ShowDamage::award(const std::string& material, int count) {
    ConfirmResource(Resource::ETC, material, count);
    hub().ARAM(fmt::format("{} {} : {}", textOf(material), textOf("Obtain"), count));
}

void ShowDamage::dropHuntItem(Vec3 point) {
    if (!huntRootAble.itemTypes.empty()) SpwanQualityItem(point, anyOf(huntRootAble.itemTypes));
}

void ShowDamage::dropItem(Vec3 point, UIItemQuality quality, ItemType type, int lowestPerformance) {
    const UIItemInfo* row = hub().uIManager->EquipmentDatabase->GetbyType(type, quality);
    // A missing row ends the drop before anything is recorded or shown.
    if (!row) return Log::warn("no {} {} in the equipment table", enumName(quality), enumName(type));
    const List<int> sockets = rollSockets();
    // Weapons must take the weapon form, because the item form gives them a pool of armour
    // elements alone.
    const List<SCONDARYAB> abilities =
        type == ItemType::WEAPONE ? WeaponReturnItem(quality, row->weaponType) : ReturnItem(quality, type);
    const SpwanIteminfo roll(row->SECOND[0], abilities, rollPerformance(lowestPerformance), toInt(ITEMSEST::NONE),
                             sockets, 0);
    ConfirmResource(Resource::ITEM, row->DeepCopy(roll));
    hub().toast("Obtain EQUIP");
    SwpanItem(point, quality, "ITEM", textOf(row->Name));
}

void ShowDamage::dropRelic(const std::string& name) {
    hub().toast("Obtain RELICS");
    // A relic already recorded in this run is not counted again, though its toast and label still
    // appear.
    ConfirmResource(Resource::RULICS, name, 1);
    SwpanItem(heroPosition(), UIItemQuality::Legendary, "RULICS",
              ChageAndLocaliz::shortName(name) + " " + textOf("RELICS"));
}

void ShowDamage::dropSpell() {
    const UIItemQuality quality = spellQualityOn(hub().CurrentQuality, pickQuality());
    const int spell = anyOf(huntRootAble.AbleSpell);
    const std::string& name = hub().getPSpell()->Get(spell).Name;
    // Wrapping the quality in SpellSave also selects the spell overload; a bare number would
    // record a costume part.
    ConfirmResource(Resource::SPELL, spell, SpellSave(toInt(quality)));
    SwpanItem(heroPosition(), quality, "SPELL", textOf(name));
}

}  // namespace hw
