/*
 * Rolls what a box gives, be it equipment, a material, a spell or a relic, and hands it to the
 * player. A box roll settles a quality or a row, shows the result, records it in randomItem and
 * passes it to the method that stores it. Where a roll can fail, it returns false before the
 * result window or the player's goods are touched, so the caller can tell that nothing was given.
 * The roll by item name is the exception in that it stores its item without showing a result.
 */
#include "backend/network_manager.hpp"
#include "core/chage_and_localiz.hpp"
#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "core/treasure_chest.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/lobby_rules.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

using enum UIItemQuality;

// In percent, as dice().percent takes it.
constexpr int kSocketChance = 10;
// A fraction, not a percentage, because it is compared with dice().value().
constexpr float kLegendarySetShare = 0.4f;

/// An amount from `low` up to but excluding `high`.
struct Span {
    int low, high;
};

/// From Poor to Legendary.
const List<Span>& amountsOf(std::string_view name) {
    // The quality's number is the index, so the spans must stay in the order of the enum. The
    // tables are static, which keeps the returned reference valid after the call.
    static const List<Span> kGold{{10'000, 50'000},       {50'000, 250'000},       {250'000, 1'250'000},
                                  {1'250'000, 6'250'000}, {6'250'000, 31'250'000}, {31'250'000, 156'250'000}};
    static const List<Span> kGems{{1, 5}, {3, 8}, {5, 10}, {10, 18}, {18, 36}, {36, 75}};
    static const List<Span> kSupplies{{10, 30}, {40, 80}, {100, 180}, {200, 350}, {400, 650}, {700, 1000}};
    static const List<Span> kPoints{{5, 10}, {10, 32}, {35, 60}, {60, 90}, {95, 130}, {135, 165}};
    static const List<Span> kOthers{{2, 3}, {3, 5}, {5, 7}, {7, 9}, {9, 13}, {13, 20}};
    if (name == kGoldId) return kGold;
    if (name == kGemId) return kGems;
    if (List<std::string_view>{"UNIT", "TOWER", "BOSS", "PART", kShardId}.contains(name)) return kSupplies;
    // A name that no list knows falls through to kOthers, so a new material gets small amounts
    // until it is added above.
    return List<std::string_view>{"ConQuer", kJusticeId, "Honor"}.contains(name) ? kPoints : kOthers;
}

/// A pick from the loot table, which stays weighted for `step`.
UIItemQuality pickQuality(UIItemQuality step, UIItemQuality floor, UIItemQuality cap = Legendary) {
    TreasureChest& table = *hub().LootTable;
    table.QualityVave(step);
    // A name that is no quality counts as `step`. std::clamp must not get a lower bound above the
    // upper one, hence the max: a floor above the cap wins. With floor Uncommon and cap Legendary,
    // a Poor pick comes out as Uncommon.
    return std::clamp(enumFromName<UIItemQuality>(table.HuntItem()).value_or(step), floor, std::max(floor, cap));
}

// The length of the list is the number of sockets, and each starts at 0. One time in ten it is 1
// or 2, as the upper end of the range is excluded. The parentheses matter: braces would make a
// list of the two numbers.
List<int> rollSockets() {
    return List<int>(dice().percent(kSocketChance) ? dice().range(1, 3) : 0, 0);
}

ItemType rollSlot() {
    // The cast relies on the slot types being numbered from 0 without gaps.
    return static_cast<ItemType>(dice().range(0, enumCount<ItemType>()));
}

List<SCONDARYAB> rollSecondaries(const UIItemInfo& row, UIItemQuality quality) {
    return row.EquipType == ItemType::WEAPONE ? ShowDamage::WeaponReturnItem(quality, row.weaponType)
                                              : ShowDamage::ReturnItem(quality, row.EquipType);
}

ITEMSEST setOfWeapon(WeaponType weapon) {
    // Indexed by the number of the weapon kind, so the order must follow WeaponType and each kind
    // needs an entry.
    constexpr ITEMSEST kSets[] = {ITEMSEST::ButcherSet, ITEMSEST::ExtremeAttack, ITEMSEST::StormWind,
                                  ITEMSEST::MasterofMana};
    return kSets[toInt(weapon)];
}

// Callers read SECOND[0] right after this test, so a row without secondaries is refused along with
// a missing one.
bool isRollable(const UIItemInfo* row) {
    return row && !row->SECOND.empty();
}

// Works on a copy, so the table's row stays as it was for the next roll.
ItemPtr build(const UIItemInfo& row, const SpwanIteminfo& roll) {
    return std::make_shared<UIItemInfo>(row.DeepCopy(roll));
}

/// An ordinary item for any slot; null when the table lacks its row. A weapon's set is always that of its kind.
ItemPtr rollItem(const UIItemDatabase& table, UIItemQuality quality, ITEMSEST set) {
    const List<int> sockets = rollSockets();
    const UIItemInfo* row = table.GetbyType(rollSlot(), quality);
    if (!isRollable(row)) return nullptr;
    // NONE stays NONE for weapons too; only a set that was really rolled is exchanged for the
    // weapon's own.
    if (set != ITEMSEST::NONE && row->EquipType == ItemType::WEAPONE) set = setOfWeapon(row->weaponType);
    const List<SCONDARYAB> rest = rollSecondaries(*row, quality);
    return build(*row, {row->SECOND[0], rest, ShowDamage::rollPerformance(), toInt(set), sockets, 0});
}

}  // namespace

// The common end of the box rolls for equipment. The title names the quality that was rolled but
// takes its colour from the item, and the two can differ when the row was chosen by slot alone.
bool UIManager::grantFromBox(const ItemPtr& item, UIItemQuality shownQuality) {
    if (!item) return false;
    showResult(item->Icon, term(item->Name), term(enumName(shownQuality)));
    goodsWindowResult.Title->color = hub().itemColor(item->Quality);
    // Equipment is recorded by its pointer with an empty name; the other boxes do the reverse,
    // with a null pointer and a name and number.
    randomItem = {item, "", 0};
    ItemAdd(item);
    return true;
}

bool UIManager::Equip_Random(UIItemQuality itemQuality) {
    // The box's own quality is also the floor, so the item is never below it.
    const UIItemQuality quality = pickQuality(itemQuality, itemQuality);
    return grantFromBox(rollItem(*EquipmentDatabase, quality, ITEMSEST::NONE), quality);
}

bool UIManager::Equip_Random(UIItemQuality itemQuality, SecondaryAbility ability) {
    const UIItemQuality quality = pickQuality(itemQuality, itemQuality);
    const List<int> sockets = rollSockets();
    const UIItemInfo* row = EquipmentDatabase->getByPVP(rollSlot());
    if (!isRollable(row)) return false;
    // The ability's value is the number of the quality itself, so a quality numbered 3 gives 3.0.
    const SCONDARYAB fixed{ability, static_cast<float>(toInt(quality)), ShowDamage::rollPerformance()};
    // A weapon ignores the requested ability and keeps the first one of its row.
    const SCONDARYAB& first = row->EquipType == ItemType::WEAPONE ? row->SECOND[0] : fixed;
    return grantFromBox(build(*row, {first, {}, ShowDamage::rollPerformance(), toInt(ITEMSEST::NONE), sockets, 0}),
                        quality);
}

// The quality passed in is not used: a roll below 0.4 gives Legendary, and the rest give Epic.
// `SetItem` is the chance, in percent, that the item belongs to a set.
bool UIManager::Equip_Random(UIItemQuality, int SetItem) {
    const UIItemQuality quality = dice().value() < kLegendarySetShare ? Legendary : Epic;
    const int set = dice().percent(SetItem) ? dice().range(1, enumCount<ITEMSEST>()) : toInt(ITEMSEST::NONE);
    return grantFromBox(rollItem(*EquipmentDatabase, quality, static_cast<ITEMSEST>(set)), quality);
}

bool UIManager::Equip_Random(const std::string& Name, UIItemQuality quality) {
    // The name only decides the slot type; the row itself is then looked up by that type and the
    // wanted quality.
    const UIItemInfo* named = EquipmentDatabase->GetByName(Name);
    const UIItemInfo* row = named ? EquipmentDatabase->GetbyType(named->EquipType, quality) : nullptr;
    if (!isRollable(row)) return false;
    reseedFromClock();
    const List<int> sockets = rollSockets();
    const float performance = ShowDamage::rollPerformance();
    ItemAdd(
        build(*row, {row->SECOND[0], rollSecondaries(*row, quality), performance, toInt(ITEMSEST::NONE), sockets, 0}));
    return true;
}

// A quality beyond the table takes the last span. "BOSS" at quality number 2 gives from 100 to
// 179.
int UIManager::RandomNum(UIItemQuality itemQuality, std::string_view Name) {
    const List<Span>& amounts = amountsOf(Name);
    const Span span = amounts.hasIndex(toInt(itemQuality)) ? amounts[toInt(itemQuality)] : amounts.back();
    return dice().range(span.low, span.high);
}

bool UIManager::ETC_Random(UIItemQuality itemQuality) {
    // Only the first kBoxMaterials rows can come out of a box, so the table must hold that many
    // before one is drawn.
    if (eTCDatabase->items.count() < kBoxMaterials) return false;
    hub().getUiFx("OPENBOX");
    const itemETCinfo& row = eTCDatabase->Get(dice().range(0, kBoxMaterials));
    reseedFromClock();
    randomItemNum = RandomNum(materialQuality(itemQuality, dice().range(0, 10'000)), row.Name);
    randomItem = {nullptr, row.Name, randomItemNum};
    showResult(row.Icon, term(row.Name), std::to_string(randomItemNum));

    // Gold and gems are balances and take no slot, so they are added as a change to the total and
    // saved apart from the materials.
    if (row.Name == kGemId || row.Name == kGoldId) {
        row.Name == kGemId ? hub().setGem(randomItemNum) : hub().setGold(randomItemNum);
        gateway().ResourceSave();
    } else {
        ETC_ItemAdd(row, randomItemNum);
        gateway().ETCSave();
    }
    return true;
}

// A better box shifts the whole window: Legendary gives Uncommon to Legendary, Epic gives Common
// to Rare, and each other box gives Poor to Uncommon.
bool UIManager::Spell_Random(UIItemQuality itemQuality) {
    if (spellSaves.empty()) return false;
    const UIItemQuality quality = itemQuality == Legendary ? pickQuality(Rare, Uncommon, Legendary)
                                  : itemQuality == Epic    ? pickQuality(Uncommon, Common, Rare)
                                                           : pickQuality(Common, Poor, Uncommon);
    // The row is drawn from spellSaves but also read in the spell table, so the two lists must
    // keep the same order.
    const int row = dice().range(0, spellSaves.count());
    const PlayerSpellInfo& spell = hub().getPSpell()->Get(row);
    showResult(spell.Icon, term(spell.Name), term(enumName(quality)));
    goodsWindowResult.Title->color = hub().itemColor(quality);
    HuntSaveSpell(row, quality);
    randomItem = {nullptr, spell.Name, toInt(quality)};
    // The book may have become "Justice", and the box is about to be saved as used.
    gateway().ETCSave();
    return true;
}

bool UIManager::RelicsRandom() {
    // RelicsNoPotion gives an empty name when no relic qualifies, and a name without a row ends
    // the roll here.
    const RelicsInfo* relic = costumeManager->relicsDatabase->Get(RelicsNoPotion());
    if (!relic) return false;
    showResult(relic->Icon, ChageAndLocaliz::shortName(relic->Name), "1");
    randomItem = {nullptr, relic->Name, 1};
    costumeManager->AddRulics(relic->Name, 1);
    gateway().ETCSave();
    return true;
}

std::string UIManager::RelicsNoPotion() const {
    const auto& relics = costumeManager->relicsDatabase->Relics;
    List<int> rows;
    // Rows are collected first and drawn afterwards, so leaving out the potions needs no second
    // throw of the dice.
    for (int row = 0; row < relics.count(); ++row)
        if (!containsText(relics[row].Name, "POTION")) rows.push_back(row);
    return RelicsNoPotion(rows);
}

std::string UIManager::RelicsNoPotion(const List<int>& Number) const {
    // An empty list has no index to draw, so this has to come before the dice.
    if (Number.empty()) return {};
    return costumeManager->relicsDatabase->Get(Number[dice().range(0, Number.count())]).Name;
}

}  // namespace hw
