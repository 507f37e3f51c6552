// All that one player may read of another's characters.

#include <algorithm>

#include "platform/text/strings.hpp"
#include "server/character.hpp"
#include "server/rankings.hpp"
#include "server/request.hpp"
#include "server/saves.hpp"

namespace hw::server {
namespace {

// Bounds the padding in `spellsOf`, whose length follows a number in the character's record: a
// selected spell 1000 stops the list at 65 entries, not 1001.
constexpr int kMostSpells = 64;
constexpr const char* kWeaponSlot = "0";

// The account comes from the request's "ID" and not from the session, so the character may be
// another player's. A missing "ID" or "NickName" refuses the request before the lookup.
Character shown(const Request& request) {
    return Character::withNickname(request.db, request.text("ID"), request.text("NickName"));
}

/// Readers index "Myspell" by each selected spell, so it is padded with unlearned spells.
Json spellsOf(const Character& character) {
    Json spells = character.record("Spell");
    // With "2/5/-1" selected the highest is 5, so a list of three learned spells grows to six, for
    // the indexes 0 to 5. A list that is long enough already stays as it is.
    const int highest = std::ranges::max(splitInts(spells["SelectSpell"].asString(), '/'));
    auto learned = split(spells["Myspell"].asString(), '/');
    while (std::ssize(learned) <= std::min(highest, kMostSpells)) learned.emplace_back("1:0");
    spells.set("Myspell", join(learned, "/"));
    return spells;
}

Json heroProfile(const Character& character) {
    const Json relics = character.record("Relics");
    // Checked before anything is assembled. `defenceProfile` builds on this profile, so it refuses
    // a character without relics too.
    if (relics["MyRelics"].asString().empty()) throw Refusal{"MyRelics", "MISSING"};
    Json profile = character.inventory("EQUIP");
    profile.editMembers().insert(profile.editMembers().end(), {listed("Spell", spellsOf(character)),
                                                               listed("Costume", character.record("Costume")),
                                                               listed("Part", character.record("Part")),
                                                               listed("Relics", relics),
                                                               {"CharacterAttriBute", character.record("Looks")}});
    return profile;
}

Json defenceProfile(const Character& character) {
    Json deck = character.record("Content")["PVPDeck"];
    // A missing deck is replaced by an empty one of the shape that `giveKingdom` stores, with both
    // of its lists present.
    if (deck.size() == 0) {
        deck = Json::object({{"type", "BatchSave"}, {"BatchValue", Json::array()}, {"BaseValue", Json::array()}});
    }
    const Json stored = character.record("Defence");
    // Of the buildings only "HallPoint" goes out, lifted from "WisdomLevel" to stand beside the
    // armies and towers; "BuildLevel" is left behind.
    const Json defence = Json::object({{"Army", stored["Army"]},
                                       {"Tower", stored["Tower"]},
                                       {"Monster", stored["Monster"]},
                                       {"HallPoint", stored["WisdomLevel"]["HallPoint"]}});
    Json profile = heroProfile(character);
    profile.editMembers().push_back(listed("Content", Json::object({{"PVPDeck", deck}})));
    profile.editMembers().push_back(listed("Defence", defence));
    return profile;
}

/// What it takes to dress a peer's avatar.
Json avatarProfile(const Character& character) {
    return Json::object({
        {"Spell", Json::object({{"Spell", spellsOf(character)}})},
        {"Costume", character.record("Costume")["Costume"]["EquipName"].asString()},
        {"Weapon", character.inventory("EQUIP")["inventoryList"][kWeaponSlot]["ITEM"]["Name"].asString()},
        {"Character", character.record("Looks")},
        {"Level", character.record("General")},
    });
}

/// Every match of the defence arena is fought against a defence profile fetched just before, and every match of the
/// simulated arena against a hero's: the game offers the challenge only on the profile of its arena's kind.
Json opponentProfile(Request& request, bool withDefences) {
    const Character character = shown(request);
    Json profile = withDefences ? defenceProfile(character) : heroProfile(character);
    // Counted last, so a profile that is refused counts no match. Index 0 is "DefenceScore" and 1
    // is "AutoScore"; "HandScore" gets no count here. Fetching the same opponent again adds
    // nothing until the sender's next accepted rating post on that board.
    countArenaMatch(request.db, request.account(), character.account, kRatingBoards[withDefences ? 0 : 1]);
    return profile;
}

Json getCharacter(Request& request) {
    const Character character = Character::withKey(request.db, request.text("ID"), request.text("StringNumber"));
    return Json::object({{"infolist", character.summary()}});
}

}  // namespace

void addProfileScripts(Scripts& scripts) {
    scripts.events["getCharacter"] = getCharacter;
    scripts.events["GPI"] = [](Request& request) { return opponentProfile(request, false); };
    scripts.events["DGPI"] = [](Request& request) { return opponentProfile(request, true); };
    // Goes round `opponentProfile`: a look at a peer is no arena match and must not raise what a
    // rating post may add.
    scripts.events["getPartyUserInfo"] = [](Request& request) { return avatarProfile(shown(request)); };
}

}  // namespace hw::server
