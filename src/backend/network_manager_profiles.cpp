// All that these answers hold was written by another player's game, so nothing is used as an index unchecked.

#include "arena/info_send.hpp"
#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "backend/wire.hpp"
#include "core/chage_and_localiz.hpp"
#include "core/character_stat_cal.hpp"
#include "core/costume_table.hpp"
#include "core/gamemanger.hpp"
#include "core/item_tables.hpp"
#include "core/relic_table.hpp"
#include "core/spell_table.hpp"
#include "core/tower_table.hpp"
#include "defence/formation.hpp"
#include "heroes/hero_rules.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/lobby_looks.hpp"
#include "lobby/profile_slots.hpp"
#include "lobby/refusals.hpp"
#include "lobby/ui_3d_character.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

// The costume shares the SpellCostume list with the spells, which readSpells fills from index 0
// upwards.
constexpr int kCostumeSlot = 4;
// Deck numbers share one range: towers lie below kFirstUnit, units from kFirstUnit up to
// kFirstBoss, bosses from kFirstBoss up to kDeckEnd, each end exclusive. placeDefence subtracts
// the start of a range to get the index within its kind.
constexpr int kFirstUnit = firstDeckNumber(Family::Unit);
constexpr int kFirstBoss = firstDeckNumber(Family::Boss);
constexpr int kDeckEnd = kFirstBoss + kBossKinds;
// The highest tier is itself allowed, so readDefences keeps tiers within 0 to 3.
constexpr int kHighestTier = 3;

/// Most records of a profile come as {"<name>List": {"<name>": ...}}.
const Json& listed(const Json& profile, const std::string& name) {
    // With the name "Spell" this reads profile["SpellList"]["Spell"]. The result is a reference,
    // so use it only while the profile is alive.
    return profile[name + "List"][name];
}

// A record that can't be read becomes a default one, so a single bad part of a profile doesn't
// keep the rest from being shown.
template <class Record>
Record recordOrDefault(const Json& object) {
    return readRecord<Record>(object).value_or(Record());
}

// Entries sit under the keys "0", "1" and so on. The sent count is capped by the list's real size,
// and a negative count gives no items. The loop runs downwards, so a count of 3 reads "2", "1",
// "0"; showEquipment takes the first match for a slot, hence the highest key wins among items of
// one type. An entry that can't be read, or whose name the game's own table lacks, is dropped.
List<UIItemInfo> readItems(const Json& profile, const UIItemDatabase& table) {
    List<UIItemInfo> items;
    const Json& list = profile["inventoryList"];
    for (int i = std::min(profile["listnumber"].asInt(), list.size()); i-- > 0;) {
        const auto saved = readRecord<LighItemInfo>(list[std::to_string(i)]["ITEM"]);
        if (const UIItemInfo* row = saved ? table.GetByName(saved->Name) : nullptr)
            items.push_back(row->DeepCopy(*saved));
    }
    return items;
}

/// The level and quality of a spell in "level:quality/level:quality/...".
std::pair<int, int> learned(const List<std::string>& spells, int number) {
    // In "7:1/3:0" spell 1 has the text "3:0", which gives level 3 and quality 0. A number past
    // the end is read as an empty text instead of out of bounds.
    const List<int> values = splitInts(spells.hasIndex(number) ? spells[number] : "", ':');
    return {numberAt(values, 0), std::clamp(numberAt(values, 1), 0, toInt(UIItemQuality::CRIME))};
}

/// The level of the job's last spell, which weighs in the combat power as the hero's own last spell save does.
int lastSpellLevel(const Json& spells, const PlayerSpellDatabase& table) {
    // The place comes from the game's own spell table, not from the length of the sent text, so a
    // short text can't make an earlier spell pass for the last one.
    return learned(split(spells["Myspell"].asString(), '/'), table.spells.count() - 1).first;
}

}  // namespace

void NetworkManager::getPlayerInfo(const InfoSend& infoSend, int) {
    requestProfile(infoSend, false);
}

void NetworkManager::getDefenceInfo(const InfoSend& infoSend, int) {
    requestProfile(infoSend, true);
}

// The player is captured by value because the answer is handled in a callback, when the caller's
// object may be gone. The same flag picks the event and later tells showProfile whether to read
// defences.
void NetworkManager::requestProfile(const InfoSend& player, bool withDefences) {
    request(BackendRequest::event(withDefences ? "DGPI" : "GPI", {{"NickName", player.Nick}, {"ID", player.Id}}),
            Overlay::NotShown, [this, player, withDefences](const BackendAnswer& answer) {
                // The toast doesn't end the handling; the check after it decides whether the
                // profile is shown, and an answer with errors leaves the window as it was.
                if (answer.errorContains("MyRelics")) hub().toast("사용자의 유물정보가 없습니다.");
                if (!answer.hasErrors()) showProfile(player, answer.scriptData, withDefences);
            });
}

// Fills a new simulInfos and then the window, in an order that matters. showEquipment and
// readSpells write into simulInfos, so it must exist first; the stats are worked out from the hero
// once items, relics and costume are in; the 3D view comes last because it needs the weapon name
// found by showEquipment.
void NetworkManager::showProfile(const InfoSend& player, const Json& profile, bool withDefences) {
    const auto looks = recordOrDefault<CharacterAttriBute>(profile["CharacterAttriBute"]);
    // Jobs count from 1 while the spell databases count from 0, so job 1 uses database 0. Both the
    // caller's job and the one in the answer must pass, since readSpells and the power below index
    // by job - 1 without a further check.
    const auto isJob = [this](int job) { return job > 0 && pushMessage->playerSpellDatabases.hasIndex(job - 1); };
    if (!isJob(player.Job) || !isJob(looks.Job)) return;

    const List<int> relics = splitInts(listed(profile, "Relics")["MyRelics"].asString(), '/');
    OtherUserAllInfo hero{.Level = player.Level,
                          .Job = player.Job,
                          .Gender = player.Gender,
                          .Tribe = player.Tribe,
                          .uIItemInfos = readItems(profile, *UIManager->EquipmentDatabase),
                          .Relics = {numberAt(relics, RelicRow::kDamage), numberAt(relics, RelicRow::kArmor),
                                     numberAt(relics, RelicRow::kHp), numberAt(relics, RelicRow::kMp),
                                     numberAt(relics, RelicRow::kElements)},
                          .PartLevel = recordOrDefault<PartLevel>(listed(profile, "Part")["Part"]).Level};
    // Starting afresh drops what the previously viewed player left behind; a spell that readSpells
    // refuses thus keeps its default.
    simulInfos.emplace();
    showEquipment(hero);
    readSpells(listed(profile, "Spell"), player.Job);
    // Without defences each part of the costume counts as owned; with them only the parts listed
    // in the record do.
    readCostume(listed(profile, "Costume")["Costume"], !withDefences, hero);
    simulInfos->Costume = hero.Costume;
    simulInfos->CosTumeBool = hero.CostumesBool;
    simulInfos->CharacterAttriBute = looks;
    // Must follow readCostume, which puts the costume and its part flags into the hero that is
    // measured here.
    simulInfos->playerDetail = characterStatCal->getohterPlayerInfo(hero);
    OTsetting(simulInfos->playerDetail);
    // Worked out from the stats shown, so it leaves out the set bonuses and traits that the profile does not show.
    const int spellLevel = lastSpellLevel(listed(profile, "Spell"), *pushMessage->playerSpellDatabases[player.Job - 1]);
    otherUserInfos.Power->setText(formatThousands(combatPower(simulInfos->playerDetail, spellLevel)));
    if (withDefences) readDefences(profile, relics);

    otherUserInfos.DefenceInfos->setActive(false);
    // A rival can be challenged from the ranking of the arena that will fight them.
    otherUserInfos.FightButton->setActive(hub().OnlineWindow->activeSelf() &&
                                          pvp_Kind == (withDefences ? "DEFENCE" : "AUTO"));
    showChallengeLock();
    otherUserInfos.DefenceButton->setActive(withDefences);
    otherUserInfos.OtherInfos->setActive(true);
    otherUserInfos.Name->setText(player.Nick);
    otherUserInfos.Level->setText(term("Level : ") + std::to_string(player.Level));
    otherUserInfos.Job->setText(ChageAndLocaliz::getJob(player.Job));

    // The name is empty or unknown when readCostume found nothing usable; the view then gets null
    // rather than a default costume.
    const CostumeInfo* costume = UIManager->costumeManager->costumeDatabase->Get(hero.Costume);
    const LightCostumeInfo worn = costume ? costume->Deep(hero.CostumesBool) : LightCostumeInfo();
    uI3DCharacter->CharacterView(looks, costume ? &worn : nullptr, simulInfos->WeaponeName);
}

void NetworkManager::showChallengeLock() {
    // A fight that the arena would refuse is greyed out with its reason, before any window is closed for it.
    showReadiness(*otherUserInfos.FightButton->get<Button>(), "Profile.Challenge", hub().whyNoChallenge());
}

// Each slot is reset before anything is set, so an item of the last viewed player can't stay in a
// slot that this one leaves empty. The part level goes by the slot's position and is set even
// without an item, whereas the item is found by the slot's type.
void NetworkManager::showEquipment(const OtherUserAllInfo& player) {
    for (int i = 0; i < otherUserInfos.Equip.count(); ++i) {
        OtherSlot& slot = *otherUserInfos.Equip[i];
        slot.resetInfo();
        slot.SettingPart(numberAt(player.PartLevel, i));
        const auto item = std::ranges::find(player.uIItemInfos, slot.type, &UIItemInfo::EquipType);
        if (item == player.uIItemInfos.end()) continue;
        slot.settingItem(*item);
        // The weapon's Description, not its Name, is what showProfile later hands to the 3D
        // character.
        if (slot.type == ItemType::WEAPONE) simulInfos->WeaponeName = item->Description;
    }
}

// "Myspell" holds level and quality for each spell by its number, and "SelectSpell" holds the
// numbers chosen for the slots. The caller must have checked the job and created simulInfos.
void NetworkManager::readSpells(const Json& spells, int job) {
    const List<std::string> known = split(spells["Myspell"].asString(), '/');
    // The fallback of -1 fails the index check below, where a 0 would pass for the first spell.
    const List<int> chosen = splitInts(spells["SelectSpell"].asString(), '/', -1);
    SimulInfos& opponent = *simulInfos;
    // Spell 0 is the weapon's own and is read whether or not it was chosen.
    std::tie(opponent.WeaponeSpellLevel, opponent.WeaponeSpellQuality) = learned(known, 0);
    for (int i = 0; i < opponent.Spell.count(); ++i) {
        if (chosen.hasIndex(i) && pushMessage->playerSpellDatabases[job - 1]->spells.hasIndex(chosen[i])) {
            opponent.Spell[i] = chosen[i];
            std::tie(opponent.SpellLevel[i], opponent.SpellQualtiy[i]) = learned(known, chosen[i]);
        }
        // Drawn for refused choices too, so the slot shows this opponent's defaults and not the
        // last one's spell.
        otherUserInfos.SpellCostume[i]->settingSpell(opponent.Spell[i], job, opponent.SpellLevel[i],
                                                     opponent.SpellQualtiy[i]);
    }
}

// Name and List are parallel: the place of EquipName in Name picks the text of owned parts in
// List. If that text is "0/2" and the costume has three parts, the flags become true, false, true,
// unless all parts count as owned.
void NetworkManager::readCostume(const Json& record, bool allPartsOwned, OtherUserAllInfo& player) {
    const auto collection = recordOrDefault<SaveCostume>(record);
    const int worn = collection.Name.indexOf(collection.EquipName);
    const CostumeInfo* costume = UIManager->costumeManager->costumeDatabase->Get(collection.EquipName);
    otherslot2& slot = *otherUserInfos.SpellCostume[kCostumeSlot];
    // A name missing from the saved names gives a negative index, which hasIndex refuses; the hero
    // then keeps no costume and no flags.
    if (!costume || !collection.List.hasIndex(worn)) return slot.settingCostume("", 0);

    const List<int> owned = splitInts(collection.List[worn], '/', -1);
    slot.settingCostume(costume->Name, owned.count());
    player.Costume = costume->Name;
    // The loop follows the table's parts, so there is one flag for each real part and sent numbers
    // beyond them have no effect.
    for (int part = 0; part < costume->Costume.count(); ++part)
        player.CostumesBool.push_back(allPartsOwned || owned.contains(part));
}

// Reads the three kinds of defence, then places the deck. The lists must get their full length and
// their limits before placeDefence runs, as it reads levels and tiers from them.
void NetworkManager::readDefences(const Json& profile, const List<int>& relics) {
    const Json& defence = listed(profile, "Defence");
    PvPArmyInfo = recordOrDefault<LeveAndSkill>(defence["Army"]);
    TowerInfo = recordOrDefault<LeveAndSkill>(defence["Tower"]);
    Monsterinfo = recordOrDefault<BossMonsterSave>(defence["Monster"]);
    // placeDefence checks a number against its kind but not against these lists, so a list that
    // came short or not at all is lengthened here to keep those reads within bounds.
    for (List<int>* list : {&TowerInfo.Level, &TowerInfo.ClassLevel, &TowerInfo.SelectClass}) list->resize(kTowerKinds);
    for (List<int>* list : {&PvPArmyInfo.Level, &PvPArmyInfo.ClassLevel, &PvPArmyInfo.SelectClass})
        list->resize(kUnitKinds);
    for (List<int>* list : {&Monsterinfo.Level, &Monsterinfo.Quality, &Monsterinfo.QualitySelect})
        list->resize(kBossKinds);
    for (List<int>* tiers : {&TowerInfo.ClassLevel, &PvPArmyInfo.ClassLevel, &Monsterinfo.Quality}) {
        for (int& tier : *tiers) tier = std::clamp(tier, 0, kHighestTier);
    }

    // By `WhatDefence`: tower, unit, boss.
    constexpr std::array kHallPoints{1, 0, 2};
    constexpr std::array kRelics{RelicRow::kTower, RelicRow::kUnit, RelicRow::kBoss};
    const auto deck = recordOrDefault<BatchSave>(listed(profile, "Content")["PVPDeck"]);
    // A deck need not cover each base, so all are cleared before the new entries are drawn.
    ResetSlot();
    defencePVPOBJs.clear();
    // The two lists are pairs: "T/3" beside base 5 puts tower 3 on base 5. Entries without a
    // partner are left out.
    for (int i = 0; i < std::min(deck.BaseValue.count(), deck.BatchValue.count()); ++i) {
        std::optional<DefencePVPOBJ> placed = placeDefence(deck.BatchValue[i], deck.BaseValue[i]);
        if (!placed) continue;
        // The record orders its hall points differently from WhatDefence: a tower (0) reads place
        // 1, a unit (1) place 0 and a boss (2) place 2.
        placed->HallPoint = defence["HallPoint"][kHallPoints[placed->WhatDefence]].asInt();
        placed->Relics = numberAt(relics, kRelics[placed->WhatDefence]);
        defencePVPOBJs.push_back(*placed);
    }
}

/// Shows a deck's entry, such as "U/20", on its base; nothing if it names no defence or no base.
std::optional<DefencePVPOBJ> NetworkManager::placeDefence(const std::string& entry, int base) {
    const List<std::string> words = split(entry, '/');
    if (words.count() != 2 || !defencePVP.hasIndex(base)) return std::nullopt;
    const std::string& kind = words[0];
    // An unreadable number becomes -1, which none of the branches below accepts.
    const int number = parseInt(words[1]).value_or(-1);
    DefenceInfoSlot& slot = *defencePVP[base];
    DefencePVPOBJ placed{.BaseNumber = base};

    // Letter and number must agree, so "T" with a unit's number falls through to nullopt. A tower
    // keeps the default WhatDefence, and its SelectClass goes into the record while the slot is
    // given ClassLevel.
    if (kind == "T" && number < kFirstUnit && towerTable->items.hasIndex(number)) {
        placed.Level = TowerInfo.Level[number];
        placed.Quality = TowerInfo.SelectClass[number];
        placed.Name = towerTable->get(number).Name;
        slot.Setting(kind, number, placed.Level, TowerInfo.ClassLevel[number]);
    } else if (kind == "U" && number >= kFirstUnit && number < kFirstBoss) {
        placed.WhatDefence = 1;
        // Stored from 0 within the units: "U/20" gives 20 - kFirstUnit, which also indexes the
        // PvPArmyInfo lists.
        placed.BatchNumber = number - kFirstUnit;
        placed.Level = PvPArmyInfo.Level[placed.BatchNumber];
        placed.Quality = PvPArmyInfo.ClassLevel[placed.BatchNumber];
        placed.Name = slot.Setting(kind, placed.BatchNumber, placed.Level, placed.Quality);
    } else if (kind == "M" && number >= kFirstBoss && number < kDeckEnd) {
        const int boss = number - kFirstBoss;
        placed.WhatDefence = 2;
        placed.Level = Monsterinfo.Level[boss];
        placed.Quality = Monsterinfo.QualitySelect[boss];
        // A boss is named by its index as text, a tower by its table row, and a unit by what the
        // slot's Setting returns.
        placed.Name = std::to_string(boss);
        slot.Setting(kind, boss, placed.Level, Monsterinfo.Quality[boss]);
    } else {
        return std::nullopt;
    }
    return placed;
}

void NetworkManager::ResetSlot() {
    for (const Ref<DefenceInfoSlot>& slot : defencePVP) slot->Setting("111", 0, 0, 0);
}

// The order of the lines is the order of the Ablility texts. There are 8 lines in the first block,
// 9 shares, 6 element damages and 1 element armor, so at least 24 texts are needed, and a line
// added in the middle moves all later ones.
void NetworkManager::OTsetting(const OtherPlayerinfo& stats) {
    // In the hero window's form, so that a rival's figures compare with one's own at a glance.
    const auto percent = [](float share) { return formatFixed(share * 100, 2) + "%"; };
    // The attributes have no entry for property 0, so each property sits one place lower.
    const auto element = [&](SpellProperty property) { return stats.playerAttributes[toInt(property) - 1]; };

    // The first line is only a label, as showProfile writes the power to its own text. Speeds are
    // stored as differences from a base: a DamageSpeed of 0.2 shows as 120.00%, and a MoveSpeed of
    // 2 gives (2 + 10) * 10, also 120.00%.
    List<std::string> lines{term("전투력"),
                            withRelics(formatThousands(stats.Damage), stats.RelicsDamage),
                            withRelics(percent(stats.Armor), stats.RelicsArmor),
                            withRelics(formatThousands(stats.HPVALUE), stats.RelicsHp),
                            manaWithRelics(stats.MPVALUE, stats.RelicsMp),
                            formatFixed(stats.Resistence, 2) + "%",
                            percent(stats.DamageSpeed + 1),
                            formatFixed((stats.MoveSpeed + 10) * 10, 2) + "%"};
    for (const float share : {stats.Proficiency, stats.flexibility, stats.Avoidance, stats.CriticalRate,
                              stats.CriticalDamage, stats.AreaRate, stats.AReaATK, stats.VampireRate, stats.Vampire})
        lines.push_back(percent(share));
    using enum SpellProperty;
    for (const SpellProperty property : {DARK, LIGHT, FIRE, ICE, ELE, POISON})
        lines.push_back(percent(element(property).Damage));
    lines.push_back(percent(element(FIRE).Armor));
    for (int i = 0; i < lines.count(); ++i) otherUserInfos.Ablility[i]->setText(lines[i]);
}

void NetworkManager::CloseOtherUserInfo() {
    otherUserInfos.OtherInfos->setActive(false);
    uI3DCharacter->object().setActive(false);
}

// showProfile closes this panel for each profile, so it stays shut until this is called.
void NetworkManager::ShowDefenceInfos() {
    otherUserInfos.DefenceInfos->setActive(true);
}

}  // namespace hw
