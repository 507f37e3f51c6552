#pragma once

#include "server/database.hpp"

namespace hw::server {

/// One stored character. It can be found only through its account, since keys and nicknames repeat across accounts.
/// Its records are named and shaped as in data/server/character.json.
/// The experience that completes a level, reckoned as the game reckons it, in floats.
float experienceOfLevel(int level);

class Character {
public:
    /// These two refuse the request when there is no such character.
    static Character withKey(Database& db, const std::string& account, const std::string& key);
    static Character withNickname(Database& db, const std::string& account, const std::string& nickname);
    /// In the order of creation.
    static std::vector<Character> allOf(Database& db, const std::string& account);
    static Character create(Database& db, const std::string& account, const std::string& key,
                            const std::string& nickname, const Json& looks);

    /// What was last stored, or a new character's default.
    Json record(std::string_view name) const;
    void setRecord(std::string_view name, const Json& value);
    /// Replaces these members of a record and keeps the others.
    void update(std::string_view name, const Json::Members& members);

    /// "listnumber" and "inventoryList", with a key for every slot below that number.
    Json inventory(std::string_view kind) const;
    void setItem(std::string_view kind, int slot, const Json& item);
    /// What the items of a kind take as stored, but for the one in `slot`.
    std::int64_t itemBytes(std::string_view kind, int slot) const;

    /// -1 while unrated.
    int score(std::string_view board) const;
    void setScore(std::string_view board, int score);

    /// The level of the stored summary.
    int level() const;

    /// What the character list and other players' rows show.
    Json summary() const;
    /// Restores the tickets, missions and rewards that come once a day.
    void startNewDay();

    std::int64_t id;
    std::string account;
    std::string key;
    std::string nickname;

private:
    Character(Database& db, const Json& row);

    Database* db_;
};

}  // namespace hw::server
