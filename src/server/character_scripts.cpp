// The character screen: listing, making and removing characters.

#include <algorithm>

#include "platform/text/unicode.hpp"
#include "server/character.hpp"
#include "server/mail.hpp"
#include "server/request.hpp"

namespace hw::server {
namespace {

constexpr std::size_t kLongestSummary = 128;

Json listCharacters(Request& request) {
    std::string keys;
    Json list = Json::object();
    for (const Character& character : Character::allOf(request.db, request.account())) {
        keys += character.key + "/";
        list.set(character.key, character.summary());
    }
    return Json::object({{"infolistNum", keys}, {"infolist", list}});
}

std::string freeKey(const Json& keys, const std::vector<Character>& characters) {
    for (const Json& key : keys.items()) {
        if (std::ranges::count(characters, key.asString(), &Character::key) == 0) return key.asString();
    }
    throw Refusal{"character", "NO_FREE_SLOT"};
}

Json createCharacter(Request& request) {
    const std::string& nickname = request.name("NickName");
    const auto others = Character::allOf(request.db, request.account());
    // Two old nicknames that are one composed are both kept, and a new one is checked against both.
    const auto same = [&nickname](const Character& other) { return composed(other.nickname) == nickname; };
    if (std::ranges::any_of(others, same)) throw Refusal{"NickName", "TAKEN"};

    const std::string key = freeKey(request.context.settings["characterKeys"], others);
    Character character =
        Character::create(request.db, request.account(), key, nickname, request.record("CharacterAttriBute"));
    character.setRecord("General", request.shown("General", kLongestSummary));
    sendWelcomeMail(request.context, character);
    return Json::object({{"StringNumber", key}});
}

/// With looks it makes a character; without, it saves the summary of the one whose key is given.
Json playerInfo(Request& request) {
    if (!request.attributes["CharacterAttriBute"].isString()) return createCharacter(request);
    Character::withKey(request.db, request.account(), request.text("NickName"))
        .setRecord("General", request.shown("General", kLongestSummary));
    return {};
}

Json removeCharacter(Request& request) {
    const Character character = Character::withKey(request.db, request.account(), request.text("StringNumber"));
    const std::string& named = request.text("NickName");
    if (character.nickname != named && character.nickname != composed(named)) throw Refusal{"NickName", "MISMATCH"};
    const bool firstToday =
        request.db.run("UPDATE accounts SET removal_day = ?1 WHERE id = ?2 AND removal_day IS NOT ?1",
                       {request.context.today(), request.account()}) > 0;
    if (firstToday) request.db.run("DELETE FROM characters WHERE id = ?", {character.id});
    return Json::object({{"SUCSSES", firstToday ? "1" : "2"}});
}

}  // namespace

void addCharacterScripts(Scripts& scripts) {
    scripts.events["getPlayerinfo"] = listCharacters;
    scripts.events["Playerinfo"] = playerInfo;
    scripts.events["CharacterRemove"] = removeCharacter;
}

}  // namespace hw::server
