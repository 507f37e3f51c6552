// The character screen: listing, making and removing characters.

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/text/strings.hpp"
#include "platform/text/unicode.hpp"
#include "server/character.hpp"
#include "server/mail.hpp"
#include "server/request.hpp"

namespace hw::server {
namespace {

constexpr std::size_t kLongestSummary = 128;

/// The summary that others read: "level/experience/gold/gems", then what the game keeps there for itself. It is
/// held to what play can make of it: the level only grows, the experience stays below what completes the level, and
/// no currency is negative. Nothing caps the level, and the game's currencies stop at the top of the int range.
std::string checkedSummary(const Request& request, int lowestLevel) {
    std::string summary = request.shown("General", kLongestSummary);
    const std::vector<std::string> fields = split(summary, '/');
    std::array<int, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string_view field = i < fields.size() ? std::string_view(fields[i]) : std::string_view();
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), values[i]);
        if (field.empty() || error != std::errc() || end != field.data() + field.size()) {
            throw Refusal{"General", "MALFORMED"};
        }
    }
    const auto [level, experience, gold, gems] = values;
    if (level < std::max(lowestLevel, 1)) throw Refusal{"General", "LEVEL_TOO_LOW"};
    if (experience < 0 || static_cast<double>(experience) >= experienceOfLevel(level)) {
        throw Refusal{"General", "EXPERIENCE_OUT_OF_RANGE"};
    }
    if (gold < 0 || gems < 0) throw Refusal{"General", "CURRENCY_NEGATIVE"};
    return summary;
}

Json listCharacters(Request& request) {
    std::string keys;
    Json list = Json::object();
    for (const Character& character : Character::allOf(request.db, request.account())) {
        keys += character.key + "/";
        list.set(character.key, character.summary());
    }
    return Json::object({{"infolistNum", keys}, {"infolist", list}});
}

std::string freeKey(const std::vector<std::string>& keys, const std::vector<Character>& characters) {
    for (const std::string& key : keys) {
        if (std::ranges::count(characters, key, &Character::key) == 0) return key;
    }
    throw Refusal{"character", "NO_FREE_SLOT"};
}

Json createCharacter(Request& request) {
    const std::string& nickname = request.name("NickName");
    const auto others = Character::allOf(request.db, request.account());
    // Two old nicknames that are one composed are both kept, and a new one is checked against both.
    const auto same = [&nickname](const Character& other) { return composed(other.nickname) == nickname; };
    if (std::ranges::any_of(others, same)) throw Refusal{"NickName", "TAKEN"};

    const std::string key = freeKey(request.context.settings.characterKeys, others);
    Character character =
        Character::create(request.db, request.account(), key, nickname, request.record("CharacterAttriBute"));
    character.setRecord("General", checkedSummary(request, 1));
    sendWelcomeMail(request.context, character);
    return Json::object({{"StringNumber", key}});
}

/// With looks it makes a character; without, it saves the summary of the one whose key is given.
Json playerInfo(Request& request) {
    if (!request.attributes["CharacterAttriBute"].isString()) return createCharacter(request);
    Character character = Character::withKey(request.db, request.account(), request.text("NickName"));
    character.setRecord("General", checkedSummary(request, character.level()));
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
