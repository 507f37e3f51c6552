/*
 * Lets the player browse hunt areas, choose a level, see its loot and enter. ChangeHunt moves
 * CurrentHunt and refills the list; HuntConnect turns the chosen entry into HuntLevel, from which
 * the loot rule is looked up and handed to DamageCanvas. The preview reads the rule back from
 * there, so it shows what the drop rolls were given. whyNoHunt is the one place that decides on
 * entry: it feeds both the Enter label and the refusal in enterHunt.
 */
#include "arena/party_class.hpp"
#include "backend/network_manager.hpp"
#include "core/chage_and_localiz.hpp"
#include "core/content_manager.hpp"
#include "core/difficulty.hpp"
#include "core/gamemanger.hpp"
#include "core/item_tables.hpp"
#include "core/relic_table.hpp"
#include "core/show_damage.hpp"
#include "core/spell_table.hpp"
#include "core/stage_table.hpp"
#include "heroes/player_info.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/refusals.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "realtime/realtime_arena.hpp"

namespace hw {
namespace {

constexpr int kAreas = 3;
constexpr int kLevelsInArea = 4;
/// `HuntLevel` has the area in its tens.
constexpr int kAreaStride = 10;

// Positions of the children under PartyObject, so the scene must keep this order.
enum PartyStripChild { kLeaderControls, kLabel, kReadyMark, kWaitingMark };

/// From 30, ten more for each hunt level.
int heroLevelNeeded(int area, int level) {
    // Levels are numbered through all areas: area 0 level 0 needs 30, area 1 level 2 needs 30 + 10
    // * 6 = 90, and the last, area 2 level 3, needs 140.
    return 30 + 10 * (area * kLevelsInArea + level);
}

struct LootEntry {
    std::string icon;
    std::string text;
};

// Collects items first, then relics, then spells, each group only if the rule enables it. An item
// type with no equipment of the current quality is left out.
List<LootEntry> lootOf(const HuntRootAble& rule) {
    const UIManager& lobby = *hub().uIManager;
    List<LootEntry> entries;
    if (rule.Item) {
        for (const ItemType type : rule.itemTypes) {
            if (const UIItemInfo* item = lobby.EquipmentDatabase->GetbyType(type, hub().CurrentQuality))
                entries.push_back({item->Icon, term(enumName(type))});
        }
    }
    if (rule.Relics) {
        for (const int row : rule.AbleRelics) {
            const RelicsInfo& relic = lobby.costumeManager->relicsDatabase->Get(row);
            entries.push_back({relic.Icon, ChageAndLocaliz::shortName(relic.Name) + " " + term("RELICS")});
        }
    }
    if (rule.Spell) {
        for (const int row : rule.AbleSpell) {
            const PlayerSpellInfo& spell = hub().playerSpellDatabase->Get(row);
            entries.push_back({spell.Icon, term(spell.Name)});
        }
    }
    return entries;
}

}  // namespace

void ContentManager::HuntInfosSetting() {
    if (!HuntDatabase->Stage.hasIndex(CurrentHunt)) return;
    const StageInfo& area = HuntDatabase->Get(CurrentHunt);
    Maps->sprite = area.maps;
    const int difficulty = toInt(hub().CurrentQuality);
    // A quality outside the known difficulties gets a gate of 0, which leaves the level's own
    // requirement standing.
    const int difficultyGate = isDifficulty(difficulty) ? kDifficulties[difficulty].levelGate : 0;
    for (int level = 0; level < kLevelsInArea; ++level) {
        const HuntsInfo& entry = huntsInfos[level];
        entry.Icon->sprite = area.stageSmallInfos[level].Icon;
        entry.Title->setText(term(area.stageSmallInfos[level].Title));
        // A harder difficulty asks more of the hero than the level itself.
        const int needed = std::max(heroLevelNeeded(CurrentHunt, level), difficultyGate);
        entry.AttackPower->setText(term("REQUEST_LEVEL") + std::to_string(needed));
    }
}

// The clamp stops at both ends instead of wrapping: from area 2, a further step forward stays at
// 2.
void ContentManager::ChangeHunt(bool Next) {
    CurrentHunt = std::clamp(CurrentHunt + (Next ? -1 : 1), 0, kAreas - 1);
    HuntInfosSetting();
}

// Splits HuntLevel again, so 12 means area 1, level 2. Gives null when the table lacks that area
// or level, which callers must check.
const StageSmallInfo* ContentManager::chosenLevel() const {
    const int area = HuntLevel / kAreaStride;
    const int level = HuntLevel % kAreaStride;
    if (!HuntDatabase->Stage.hasIndex(area)) return nullptr;
    const auto& levels = HuntDatabase->Get(area).stageSmallInfos;
    return levels.hasIndex(level) ? &levels[level] : nullptr;
}

// Accepts 0 to 3, 10 to 13 and 20 to 23; 14 fails because its last digit is 4. Negatives need
// their own test, since -3 / 10 is 0 and -3 % 10 is -3, which would pass the other two.
bool ContentManager::isHuntLevel(int number) {
    return number >= 0 && number / kAreaStride < kAreas && number % kAreaStride < kLevelsInArea;
}

// Without a chosen level an empty rule is set, so that the rule of an earlier choice does not stay
// in force.
void ContentManager::applyLootRule() {
    const StageSmallInfo* level = chosenLevel();
    hub().DamageCanvas->huntRootAble = level ? level->HuntRootAble : HuntRootAble();
}

// The order matters: applyLootRule reads HuntLevel, SettingTable reads the rule just applied, and
// the party strip and Enter both need HuntLevelAble. Choosing entry 2 of area 1 gives HuntLevel 12
// and a required level of 90.
void ContentManager::HuntConnect(int Num) {
    const StageSmallInfo& level = HuntDatabase->Get(CurrentHunt).stageSmallInfos[Num];
    HuntContentObejct->setActive(true);
    HuntLevel = Num + CurrentHunt * kAreaStride;
    applyLootRule();
    DetailInfo.Icon->sprite = level.Icon;
    DetailInfo.Title->setText(term(level.Title));
    DetailInfo.AttackPower->setText(term(level.Context));
    SettingTable();
    HuntLevelAble = heroLevelNeeded(CurrentHunt, Num);
    showPartyStrip();
    showEnter();
}

/// Enter looks ready only when it would take the hero into the hunt; otherwise its label says why not.
void ContentManager::showEnter() {
    showReadiness(*HuntContentObejct->findDescendant("Enter")->get<Button>(), "Hunt.Enter", whyNoHunt(true));
}

// playerInfo is tested because whyNoHunt reads the hero's level through it.
void ContentManager::update() {
    if (HuntContentObejct && HuntContentObejct->activeInTree() && hub().playerInfo) showEnter();
}

// Each choice of a level puts the marks back to waiting. Only the leader sends the required level
// to the party.
void ContentManager::showPartyStrip() {
    PartyObject->setActive(hub().partyClass->PartyManager.Parting);
    if (!PartyObject->activeSelf()) return;

    const bool leads = hub().leadsParty();
    PartyObject->child(kLeaderControls)->setActive(leads);
    PartyObject->child(kLabel)->get<Text>()->setText(term(leads ? "OwnerConfirm" : "NotOwner"));
    PartyObject->child(kReadyMark)->setActive(false);
    PartyObject->child(kWaitingMark)->setActive(true);
    if (leads) hub().partyClass->ConfirmLevel(HuntLevelAble);
}

// Entries beyond the loot are hidden, and loot beyond the entries is not shown: three finds in
// five windows hide the last two.
void ContentManager::SettingTable() {
    const List<LootEntry> loot = lootOf(hub().DamageCanvas->huntRootAble);
    for (int i = 0; i < albeTalbe.Window.count(); ++i) {
        albeTalbe.Window[i]->setActive(loot.hasIndex(i));
        if (!loot.hasIndex(i)) continue;
        albeTalbe.Icon[i]->sprite = loot[i].icon;
        albeTalbe.Description[i]->setText(loot[i].text);
    }
}

void ContentManager::Enhavit() {
    enterHunt(HuntContentObejct, true);
}

// The first reason that applies wins, so a hero below the level reads about that even without a
// ticket. A party member's entry skips only the matchmaking test.
std::string ContentManager::whyNoHunt(bool refusesWhileMatching) const {
    const Gamemanger& game = hub();
    if (game.playerInfo->Level < HuntLevelAble)
        return fmt::format(fmt::runtime(term("Lobby.NeedsLevel")), HuntLevelAble);
    const Ref<RealtimeArena>& arena = game.networkManager->realtimeArena;
    if (refusesWhileMatching && arena && arena->ArenaMatching) return term("CurrentMatching");
    if (game.WavIng) return term("Lobby.BetweenWaves");
    if (game.dayilContent.Hunt <= 0) return term("Hunt.NoTicket");
    if (game.CurrentContent != Content::Wave) return term("Lobby.AtHomeOnly");
    return {};
}

void ContentManager::enterHunt(Ref<Object> panel, bool refusesWhileMatching) {
    Gamemanger& game = hub();
    if (refuses(whyNoHunt(refusesWhileMatching))) return;

    // The Wave is closed before the switch, while it is still the current content, as whyNoHunt
    // has just made sure.
    game.WaveSaveComplete(game.playerInfo->ContentTime, true, true, false);
    game.ChangeContent(Content::Hunt);
    panel->setActive(false);
}

}  // namespace hw
