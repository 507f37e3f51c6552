/*
 * Fills the rankings with seeded opponents, one for each job in each realm, and equips a character
 * to suit a level. `seedRivals` removes the accounts without a user name and then has `seedRival`
 * create each account and character, which `outfit` equips before the scores are set. Amounts come
 * from the growth rules of one data table, choices from dice seeded by job and level. The order of
 * the draws is thus part of the result: a draw added or moved changes those that follow it.
 */
#include "server/rivals.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "platform/base/data_files.hpp"
#include "platform/base/random.hpp"
#include "platform/text/strings.hpp"
#include "platform/text/unicode.hpp"
#include "server/rankings.hpp"

namespace hw::server {
namespace {

const Json& table() {
    return DataFiles::read("server/rivals");
}

/// The dice of one hero: the same on every start.
RandomSource diceFor(int job, int level) {
    // Level 30 and job 2 give the seed 302. Seeds stay distinct as long as job numbers are below
    // ten.
    return RandomSource(level * 10 + job);
}

/// A value of the table's "growth" at a level.
int grown(std::string_view name, int level) {
    const Json& rule = table()["growth"][name];
    const double value = rule["base"].asDouble() + rule["perLevel"].asDouble() * level +
                         rule["perLevelSquared"].asDouble() * level * level;
    // Fractions are dropped: a base of 5 with 0.5 per level gives 20 at level 31. A rule without
    // "most" has no cap.
    return std::min(static_cast<int>(value), rule["most"].asInt(std::numeric_limits<int>::max()));
}

/// How many of the levels in a list of the table have been reached.
int reached(std::string_view list, int level) {
    // With the levels 1, 20 and 40, level 25 has reached two. Callers that need an index into a
    // matching list subtract one.
    return std::ranges::count_if(table()[list].items(), [level](const Json& from) { return from.asInt() <= level; });
}

Json filled(int count, int value) {
    return Json::array(Json::Array(count, value));
}

void giveGear(Character& character, const Json& job, int level, RandomSource& dice) {
    // The first of "qualityLevels" must not lie above the level, or the index would be -1.
    const int quality = reached("qualityLevels", level) - 1;
    Json::Array pieces = table()["armour"].items();
    pieces.insert(pieces.begin(), job["weapon"]);
    // The weapon was put in front so that this cut takes armour first and slot 0 holds the weapon,
    // where `avatarProfile` looks for it. With three pieces allowed, the weapon and the first two
    // of armour remain.
    pieces.resize(std::min<std::size_t>(pieces.size(), grown("pieces", level)));

    int slot = 0;
    for (const Json& piece : pieces) {
        const std::string name = replaceAll(piece.asString(), "{quality}", table()["qualityNames"][quality].asString());
        // The upper bound of `range` is never drawn, so it can be the size of a list; 70 to 101
        // below likewise gives 0.70 to 1.00.
        const Json& ability = table()["abilities"][dice.range(0, table()["abilities"].size())];
        character.setItem("EQUIP", slot++,
                          Json::object({{"type", "LighItemInfo"},
                                        {"Name", name},
                                        {"Quality", quality},
                                        {"MainPerformance", dice.range(70, 101) / 100.f},
                                        {"Abity", Json::array({ability["kind"]})},
                                        {"Value", Json::array({ability["value"]})},
                                        {"GemValue", Json::array()},
                                        {"SetInt", 0},
                                        {"Reinforce", grown("reinforcement", level)},
                                        {"Performance", Json::array({dice.range(70, 101) / 100.f})}}));
    }
}

void giveSpells(Character& character, int level) {
    const int slots = table()["spellLevels"].size();
    const int known = reached("spellLevels", level);
    std::vector<int> selected;
    // Row 0 of a job's spells is its weapon's.
    for (int row = 1; row <= slots; ++row) selected.push_back(row <= known ? row : -1);
    // Every row gets the same "level:quality" entry, even those not yet selectable. With six slots
    // and four reached, "SelectSpell" is "1/2/3/4/-1/-1" and "Myspell" has seven entries, one more
    // for row 0.
    const std::string learned = fmt::format("{}:{}", grown("spellLevel", level), reached("qualityLevels", level) - 1);
    character.update("Spell",
                     {{"SelectSpell", join(selected, "/")}, {"Myspell", join(std::vector(slots + 1, learned), "/")}});
}

void giveCollections(Character& character, int level) {
    // Parts and relics keep the number of entries that the character's record already has; only
    // the levels are replaced.
    Json parts = character.record("Part")["Part"];
    parts.set("Level", filled(parts["Level"].size(), grown("partLevel", level)));
    character.update("Part", {{"Part", parts}});

    const std::size_t relics = split(character.record("Relics")["MyRelics"].asString(), '/').size();
    character.update("Relics", {{"MyRelics", join(std::vector(relics, grown("relics", level)), "/")}});
}

/// Towers, soldiers or bosses. In a deck the three share one range of numbers.
struct Family {
    const char* record;
    const char* letter;
    // Added to a kind's index to give its deck number: the third army, index 2, becomes "U/20". A
    // family's deck kinds must end before the next family's first number.
    int firstInDeck;
};
constexpr Family kFamilies[] = {{"Tower", "T", 0}, {"Army", "U", 18}, {"Monster", "M", 24}};

void giveKingdom(Character& character, int level, RandomSource& dice) {
    Json defence = character.record("Defence");
    Json entries = Json::array();
    Json bases = Json::array();
    for (const Family& family : kFamilies) {
        const Json& rules = table()["defences"][family.record];
        const int kinds = rules["unlockLevels"].size();
        // The traps after the towers are owned, but a player can never put one in a deck.
        const int inDeck = rules["deckKinds"].asInt(kinds);
        std::vector<int> unlocked;
        for (int kind = 0; kind < kinds; ++kind) {
            if (rules["unlockLevels"][kind].asInt() > level) continue;
            // The record's "Level" list must already have a place for each kind. Locked kinds keep
            // the level they had.
            defence.edit(family.record).edit("Level").editItems().at(kind) = grown("defenceLevel", level);
            if (kind < inDeck) unlocked.push_back(kind);
        }
        for (const Json& base : rules["bases"].items()) {
            // A kind is erased once picked, so it stands in the deck at most once, and spare bases
            // stay empty when the kinds run out. Entry and base are pushed together because the
            // two lists are matched by position.
            if (unlocked.empty()) break;
            const auto pick = unlocked.begin() + dice.range(0, static_cast<int>(unlocked.size()));
            entries.push(fmt::format("{}/{}", family.letter, family.firstInDeck + *pick));
            bases.push(base);
            unlocked.erase(pick);
        }
    }
    Json& buildings = defence.edit("WisdomLevel");
    const int hall = grown("buildingLevel", level);
    buildings.set("BuildLevel", filled(buildings["BuildLevel"].size(), hall));
    // Twice the hall's level is shared out evenly and the remainder dropped: level 25 over four
    // entries gives 12 each.
    buildings.set("HallPoint", filled(buildings["HallPoint"].size(), 2 * hall / buildings["HallPoint"].size()));
    character.setRecord("Defence", defence);
    character.update(
        "Content", {{"PVPDeck", Json::object({{"type", "BatchSave"}, {"BatchValue", entries}, {"BaseValue", bases}})}});
}

Json looksOf(int job, int gender, RandomSource& dice) {
    constexpr int kMale = 1;
    const Json& choices = table()["looks"];
    const auto pick = [&](const char* part) { return dice.range(0, choices[part].asInt()); };
    // The braces fix the order of the draws. A man's beard may also come out as -1, the value that
    // every woman gets without a draw.
    return Json::object({{"type", "CharacterAttriBute"},
                         {"Job", job},
                         {"Gender", gender},
                         {"Tribe", 1},
                         {"Hair", pick("hair")},
                         {"Beard", gender == kMale ? pick("beard") - 1 : -1},
                         {"HairColor", pick("hairColour")},
                         {"Impression", pick("face")}});
}

void seedRival(Database& db, const std::string& key, int job, int step) {
    const Json& realm = table()["realms"][step];
    const Json& calling = table()["jobs"][job - 1];
    // Spreads the jobs of one realm over neighbouring levels: in a realm of level 40, job 3 is
    // level 42.
    const int level = realm["level"].asInt() + job - 1;
    const std::string account = fmt::format("rival-{}-{}", job, step);
    // A player who took the name first keeps it.
    const std::string name = realm["name"].asString() + calling["realm"].asString();
    const std::optional<std::string> skeleton = lookAlikeSkeleton(name);
    if (!skeleton) throw std::runtime_error(fmt::format("The rivals' kingdom name {} has no skeleton", name));
    if (db.run("INSERT OR IGNORE INTO accounts (id, display_name, display_skeleton) VALUES (?, ?, ?)",
               {account, name, *skeleton}) == 0) {
        return;
    }
    // `outfit` starts dice of its own from the same seed, so its draws do not shift the scores
    // drawn from these below.
    RandomSource dice = diceFor(job, level);
    // Each job's heroes are listed man, woman, man ...
    Character rival =
        Character::create(db, account, key, calling["heroes"][step].asString(), looksOf(job, 1 + step % 2, dice));
    rival.setRecord("General", fmt::format("{}/0/0/0", level));
    outfit(rival, level);

    const int spread = table()["ratingSpread"].asInt();
    for (const Board& board : kRatingBoards)
        rival.setScore(board.score, grown("rating", level) + dice.range(-spread, spread));
    // A grown power of 10,000 ends up between about 9,000 and 11,000.
    rival.setScore(kPowerBoard.score, static_cast<int>(grown("power", level) * dice.range(0.9f, 1.1f)));
}

}  // namespace

// The job is read from "Looks", which must be stored beforehand. Gear and kingdom share the dice,
// so their order matters; spells and collections draw nothing.
void outfit(Character& character, int level) {
    const int job = character.record("Looks")["Job"].asInt();
    RandomSource dice = diceFor(job, level);
    giveGear(character, table()["jobs"][job - 1], level, dice);
    giveSpells(character, level);
    giveCollections(character, level);
    giveKingdom(character, level, dice);
}

void seedRivals(Database& db, const std::string& key) {
    // `seedRival` sets no user name, which is how its accounts are found again. They must go
    // first, or the ignored inserts would leave the old rivals unchanged.
    db.run("DELETE FROM accounts WHERE user_name IS NULL");
    for (int step = 0; step < table()["realms"].size(); ++step) {
        for (int job = 1; job <= table()["jobs"].size(); ++job) seedRival(db, key, job, step);
    }
}

}  // namespace hw::server
