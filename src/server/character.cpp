/*
 * Loads and stores one character in the characters, records, items and scores tables. Loading goes
 * through the private constructor, which turns a missing row into a refusal. An object holds just
 * the row's identity fields and the database, so records, items and scores are queried anew at
 * each call. Records are JSON texts that fall back to the defaults in a data file, and partial
 * changes read the whole record, alter it and write it back.
 */
#include "server/character.hpp"

#include <cmath>

#include <fmt/format.h>

#include "platform/base/data_files.hpp"
#include "platform/base/math.hpp"
#include "platform/text/strings.hpp"
#include "platform/text/unicode.hpp"
#include "server/request.hpp"

namespace hw::server {
namespace {

constexpr int kCalendarDays = 28;

const Json& defaults() {
    return DataFiles::read("server/character");
}

}  // namespace

float experienceOfLevel(int level) {
    const auto base = static_cast<float>(level);
    const float cube = std::pow(base, 3.f);
    // Level 10 gives 260 + 2000 + 4000 + 1500 = 7760. The level has no cap, and 400 times it would
    // leave the int range above level 5,368,709, hence the special product.
    return 0.026f * std::pow(base, 4.f) + (cube + cube) + static_cast<float>(saturatedProduct(400, level)) + 1500;
}

Character::Character(Database& db, const Json& row)
    : id(row["id"].asInt64()),
      account(row["account"].asString()),
      key(row["key"].asString()),
      nickname(row["nickname"].asString()),
      db_(&db) {
    // The initialisers have already run by now; this throw is what keeps an object made from a
    // missing row from reaching a caller.
    if (row.isNull()) throw Refusal{"character", "UNKNOWN"};
}

Character Character::withKey(Database& db, const std::string& account, const std::string& key) {
    return {db, db.row("SELECT * FROM characters WHERE account = ? AND key = ?", {account, key})};
}

/// A nickname is stored composed; the one asked for may have been typed apart, or stored before names were composed.
Character Character::withNickname(Database& db, const std::string& account, const std::string& nickname) {
    // Both spellings can exist in one account, so the order puts the row stored exactly as asked
    // before the composed one.
    return {db, db.row("SELECT * FROM characters WHERE account = ? AND nickname IN (?, ?) ORDER BY nickname = ? DESC",
                       {account, nickname, composed(nickname), nickname})};
}

std::vector<Character> Character::allOf(Database& db, const std::string& account) {
    std::vector<Character> all;
    for (const Json& row : db.rows("SELECT * FROM characters WHERE account = ? ORDER BY id", {account})) {
        all.push_back({db, row});
    }
    return all;
}

Character Character::create(Database& db, const std::string& account, const std::string& key,
                            const std::string& nickname, const Json& looks) {
    db.run("INSERT INTO characters (account, key, nickname) VALUES (?, ?, ?)", {account, key, nickname});
    // Read back, since the id is given by the database on insertion.
    Character character = withKey(db, account, key);
    character.setRecord("Looks", looks);
    return character;
}

Json Character::record(std::string_view name) const {
    const Json stored = db_->value("SELECT json FROM records WHERE character = ? AND name = ?", {id, name});
    return stored.isNull() ? defaults()[name] : Json::parse(stored.asString());
}

void Character::setRecord(std::string_view name, const Json& value) {
    db_->run("INSERT OR REPLACE INTO records VALUES (?, ?, ?)", {id, name, value.dump()});
}

// When nothing is stored yet, the default is the starting point, and the whole of it is stored
// along with the changed members.
void Character::update(std::string_view name, const Json::Members& members) {
    Json value = record(name);
    for (const auto& [member, content] : members) value.set(member, content);
    setRecord(name, value);
}

Json Character::inventory(std::string_view kind) const {
    const Json empty = Json::object({{"type", "Emptyitem"}});
    Json::Members slots;
    const auto append = [&slots](const Json& item) {
        slots.emplace_back(std::to_string(slots.size()), Json::object({{"ITEM", item}}));
    };
    // Gaps are filled up to each row's slot, which works only because the rows come in slot order.
    // Items in slots 0 and 3 give a "listnumber" of 4, with "Emptyitem" under keys "1" and "2";
    // nothing follows the last stored item.
    for (const Json& row :
         db_->rows("SELECT slot, json FROM items WHERE character = ? AND kind = ? ORDER BY slot", {id, kind})) {
        while (std::ssize(slots) < row["slot"].asInt()) append(empty);
        append(Json::parse(row["json"].asString()));
    }
    return Json::object({{"listnumber", slots.size()}, {"inventoryList", Json::object(slots)}});
}

void Character::setItem(std::string_view kind, int slot, const Json& item) {
    db_->run("INSERT OR REPLACE INTO items VALUES (?, ?, ?, ?)", {id, kind, slot, item.dump()});
}

// The cast makes `length` count bytes rather than characters, and `coalesce` gives 0 when no row
// matches. With `slot` left out, a caller can add the size of the item that is to replace it.
std::int64_t Character::itemBytes(std::string_view kind, int slot) const {
    return db_
        ->value(
            "SELECT coalesce(sum(length(CAST(json AS BLOB))), 0) FROM items "
            "WHERE character = ? AND kind = ? AND slot <> ?",
            {id, kind, slot})
        .asInt64();
}

int Character::score(std::string_view board) const {
    return db_->value("SELECT score FROM scores WHERE character = ? AND board = ?", {id, board}).asInt(-1);
}

void Character::setScore(std::string_view board, int score) {
    db_->run("INSERT OR REPLACE INTO scores VALUES (?, ?, ?)", {id, board, score});
}

int Character::level() const {
    // The level is the first field: "12/300/50/0" gives 12.
    return splitInts(record("General").asString(), '/', 1).front();
}

Json Character::summary() const {
    return Json::object(
        {{"NickName", nickname}, {"General", record("General")}, {"CharacterAttriBute", record("Looks")}});
}

void Character::startNewDay() {
    update("Content", {{"Dayil", defaults()["Content"]["Dayil"]}});

    // Every mission goes back to 0 while their number stays: "3/0/5" becomes "0/0/0".
    const std::size_t missions = split(record("Mission").asString(), '/').size();
    setRecord("Mission", join(std::vector<int>(missions), "/"));

    // "claimed today/days claimed"; a full calendar starts again.
    const int daysClaimed = splitInts(record("Reward")["DayReward"].asString(), '/').back();
    // "1/27" becomes "0/27", and "1/28" becomes "0/0".
    update("Reward", {{"DayReward", fmt::format("0/{}", daysClaimed < kCalendarDays ? daysClaimed : 0)},
                      {"TimeReward", defaults()["Reward"]["TimeReward"]}});
}

}  // namespace hw::server
