/*
 * Fills the slots that show another player's equipment, spells, costume and defences, and opens a
 * detail pane on a click. The setting methods look up the tables and store the result; a click
 * works from what was stored and does no new search for the row. An empty slot is marked by the
 * name "NONE" or, for equipment, by an unset item, and a click on it does nothing.
 */
#include "lobby/profile_slots.hpp"

#include <fmt/core.h>

#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "core/gamemanger.hpp"
#include "core/tower_table.hpp"
#include "core/unit_table.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/lobby_looks.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

// Has to match the default `Name` of the slots, so that a slot that was never filled also ignores
// clicks.
constexpr std::string_view kNone = "NONE";
// The unit table holds this many consecutive rows for each unit, one per class level.
constexpr int kClassesPerUnit = 4;

CostumeManager& collection() {
    return *hub().uIManager->costumeManager;
}

/// What a defence slot shows.
struct DefenceCard {
    TwoParts text;
    std::string icon;
};

// Turns a kind and its numbers into a card, or nothing when the kind is unknown or the row is
// missing.
std::optional<DefenceCard> findDefence(std::string_view kind, int index, int classLevel) {
    const DefenceUIManager& kingdom = *hub().defenceUIManager;
    if (kind == "T" && kingdom.towerData->items.hasIndex(index)) {
        const TowerStat& tower = kingdom.towerData->get(index);
        // A tower's description has its own term, the name with "D_" in front. Bosses and units
        // keep both texts in one term, split at the "/".
        return DefenceCard{{term(tower.Name), term("D_" + tower.Name)}, tower.Icon};
    }
    if (kind == "M" && kingdom.BossName.hasIndex(index)) {
        const TwoParts text = splitInTwo(term(kingdom.BossName[index]));
        // The table's key cannot be the shown name in both languages, so the term's key serves as well.
        const UIUnitDataBase& enemies = *hub().enemyManager->EnemyDataBase;
        const unitstats* boss = enemies.GetByID(text.first);
        if (!boss) boss = enemies.GetByID(kingdom.BossName[index]);
        // A boss found under neither key falls through to the empty result.
        if (boss) return DefenceCard{text, boss->Icon};
    }
    // The class level needs its own check, because a wrong one can still hit a valid row: unit 2
    // with class 4 gives row 12, the first row of unit 3.
    if (kind == "U" && classLevel >= 0 && classLevel < kClassesPerUnit) {
        // Widened before multiplying, so a huge index cannot overflow. Unit 2 with class 1 is row
        // 2 * 4 + 1 = 9.
        const std::int64_t row = std::int64_t{index} * kClassesPerUnit + classLevel;
        const auto& units = kingdom.HumanUnit->items;
        if (units.hasIndex(row)) return DefenceCard{splitInTwo(term(units[row].Name)), units[row].Icon};
    }
    return std::nullopt;
}

}  // namespace

HW_COMPONENT(OtherSlot);

void OtherSlot::describe(Fields& fields) {
    HW_FIELDS(Icons, Frame, PartUp, type, TypeIcon);
    HW_OPERATIONS(ViewItems);
}

void OtherSlot::resetInfo() {
    // Dropping the item also switches off `ViewItems`. The type icon comes back to show which
    // piece belongs in the empty place.
    uIItemInfo.reset();
    Icons->sprite.clear();
    Frame->color = kEmptySlot;
    TypeIcon->setActive(true);
}

void OtherSlot::settingItem(const UIItemInfo& item) {
    uIItemInfo = item;
    Icons->sprite = item.Icon;
    Frame->color = hub().itemColor(item.Quality);
    TypeIcon->setActive(false);
}

void OtherSlot::SettingPart(int level) {
    PartUp->setText(term("Level : ") + std::to_string(level));
}

void OtherSlot::ViewItems() {
    // `uIItemInfo` is set only by `settingItem`, so an empty slot opens nothing.
    if (uIItemInfo) hub().uIManager->ShowRandomEquip(*uIItemInfo);
}

HW_COMPONENT(otherslot2);

void otherslot2::describe(Fields& fields) {
    HW_FIELDS(Icons);
    HW_OPERATIONS(ViewItems);
}

// `Desc` and `Quality` keep their old values, which is harmless because `ViewItems` stops at the
// name before reading them.
void otherslot2::showEmpty() {
    Icons->sprite = hub().uIManager->NoneImage;
    Name = kNone;
    Numbers = 0;
}

void otherslot2::settingSpell(int spell, int job, int level, int quality) {
    Spell = true;
    const auto& books = gateway().pushMessage->playerSpellDatabases;
    // Jobs count from 1 and books from 0. Widening comes before the subtraction, so even the
    // lowest int cannot overflow.
    const std::int64_t book = std::int64_t{job} - 1;
    // The book is checked before the spell, since the second test reads through the first one's
    // entry.
    if (!books.hasIndex(book) || !books[book]->spells.hasIndex(spell)) return showEmpty();
    const PlayerSpellInfo& row = books[book]->Get(spell);
    Icons->sprite = row.Icon;
    Name = row.Name;
    Desc = row.Description;
    Numbers = level;
    Quality = quality;
}

void otherslot2::settingCostume(const std::string& name, int count) {
    Spell = false;
    const CostumeInfo* row = collection().costumeDatabase->Get(name);
    if (!row) return showEmpty();
    List<std::string> lines;
    for (const SetItem& effect : row->SetEffect) {
        // The list's size before the push gives the line number, so the first effect reads "1."
        // and the second "2.".
        lines.push_back(fmt::format("{}.{} : {}-{}{}", lines.size() + 1, term("SET EFFECT"),
                                    UIManager::SecondAblityString(effect.ability), effect.Values,
                                    UIManager::SecondValue(effect.ability)));
    }
    Icons->sprite = row->Icon;
    Name = name;
    Desc = join(lines, "\n");
    Numbers = count;
}

void otherslot2::ViewItems() {
    if (Name == kNone) return;
    // `Spell` tells how to read `Numbers`: as a level here, as a count of parts below. The icon is
    // taken back from the slot's own image.
    if (Spell) return collection().ShowSpell(Name, Desc, Numbers, Quality, Icons->sprite);
    collection().ShowCostume(Name, Desc, Numbers, Icons->sprite);
}

HW_COMPONENT(DefenceInfoSlot);

void DefenceInfoSlot::describe(Fields& fields) {
    HW_FIELDS(Icons, Level);
    HW_OPERATIONS(ViewItems);
}

std::string DefenceInfoSlot::Setting(std::string_view kind, int index, int level, int classLevel) {
    const std::optional<DefenceCard> card = findDefence(kind, index, classLevel);
    // Every field is written in both cases, so nothing of an earlier defence remains when the slot
    // becomes empty.
    Name = card ? card->text.first : kNone;
    Desc = card ? card->text.second : "";
    Class = card ? classLevel : 0;
    Icons->sprite = card ? card->icon : hub().uIManager->NoneImage;
    Level->setText(card ? fmt::format("Lv : {}", level) : "---");
    return Name;
}

void DefenceInfoSlot::ViewItems() {
    // `Class` goes in as the number that `ShowCostume` prints after its label.
    if (Name != kNone) collection().ShowCostume(Name, Desc, Class, Icons->sprite);
}

}  // namespace hw
