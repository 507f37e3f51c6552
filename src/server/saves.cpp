/*
 * Registers the events that save and load a character's records. A save finds the character within
 * the request's account, reads the attributes it expects and writes them; a load answers with the
 * stored record under its name. Records made of named attributes follow a `SavedRecord` table,
 * while inventories, goods and missions have handlers of their own. `addSaveScripts` puts all of
 * them into `scripts.events`, where the dispatcher looks a handler up by the event's key.
 */
#include "server/saves.hpp"

#include <algorithm>
#include <array>

#include "platform/text/strings.hpp"
#include "server/character.hpp"
#include "server/request.hpp"

namespace hw::server {
namespace {

constexpr std::array<std::string_view, 3> kInventoryKinds{"EQUIP", "INVENTORY", "ETC"};

enum class Field {
    Text,
    Integer,
    Record,
    Deck,  ///< a record, or "" to keep the stored one
};

/// A record that "set<name>" stores from these attributes and "get<name>" answers.
struct SavedRecord {
    // Serves both as the tail of the event names and as the name of the stored record, so changing
    // it changes both.
    std::string name;
    std::vector<std::pair<const char*, Field>> fields;
};

// The handlers keep references to these entries after `addSaveScripts` returns, so the table must
// have static storage.
const SavedRecord kByNickname[] = {
    {"Content",
     {{"Wave", Field::Integer},
      {"Stage", Field::Integer},
      {"PVPDeck", Field::Deck},
      {"RaidDeck", Field::Deck},
      {"Dayil", Field::Record}}},
    {"Spell", {{"SelectSpell", Field::Text}, {"Myspell", Field::Text}, {"Characteristic", Field::Text}}},
    {"Defence",
     {{"Army", Field::Record},
      {"Monster", Field::Record},
      {"Tower", Field::Record},
      {"TowerBatch", Field::Record},
      {"WisdomLevel", Field::Record}}},
    {"Part", {{"Part", Field::Record}}},
    {"Costume", {{"Costume", Field::Record}}},
    {"Relics", {{"MyRelics", Field::Text}}},
};
// Stands apart from the table because its character is found by key, and its load answers without
// the "List" wrapper.
const SavedRecord kReward{"Reward", {{"DayReward", Field::Text}, {"TimeReward", Field::Text}}};

// "NickName" carries the nickname in most events, and the character's key in some.
Character byNickname(const Request& request) {
    return Character::withNickname(request.db, request.account(), request.text("NickName"));
}

Character byKey(const Request& request) {
    return Character::withKey(request.db, request.account(), request.text("NickName"));
}

Json store(const Request& request, Character character, const SavedRecord& saved) {
    Json::Members members;
    for (const auto& [name, field] : saved.fields) {
        if (field == Field::Text) {
            members.emplace_back(name, request.text(name));
        } else if (field == Field::Integer) {
            // Numbers go through `integer` and records through `record`, so the stored member has
            // the kind that the table states, whatever the peer sent.
            members.emplace_back(name, request.integer(name));
        } else if (field == Field::Record || request.attributes[name] != Json("")) {
            members.emplace_back(name, request.record(name));
        }
    }
    // Runs only after all fields were read, so a refusal while reading one leaves the character as
    // it was.
    character.update(saved.name, members);
    return {};
}

/// "NickName" is nickname + kind + slot. It is read from the right, as a nickname may hold digits or a kind's name.
Json setInventory(Request& request) {
    const Limits& limits = request.context.limits;
    const std::string& place = request.text("NickName");
    // "Bob7EQUIP12" gives the head "Bob7EQUIP" and slot 12. With nothing but digits the search
    // finds no position, the sum wraps to 0 and the head is empty, so no kind fits.
    const std::string head = place.substr(0, place.find_last_not_of("0123456789") + 1);
    // A missing or unreadable number becomes the first slot past the end, which the range check
    // below turns down.
    const int slot = parseInt(place.substr(head.size())).value_or(limits.slotsOfAKind);
    for (const std::string_view kind : kInventoryKinds) {
        // No kind's name is the ending of another, so at most one of them fits and the order of
        // the list does not matter.
        if (slot < 0 || slot >= limits.slotsOfAKind || !head.ends_with(kind)) continue;
        Character character =
            Character::withNickname(request.db, request.account(), head.substr(0, head.size() - kind.size()));
        const Json& item = request.record("Item", limits.bytesOfAnItem);
        // Others read the equipment in a profile, beside the records, and every answer must stay well within what a
        // link may leave unsent.
        if (character.itemBytes(kind, slot) + std::ssize(item.dump()) > limits.itemBytesOfAKind) {
            throw Refusal{"Item", "FULL"};
        }
        character.setItem(kind, slot, item);
        return {};
    }
    // Reached when no kind's name ends the head, or when the slot lies outside 0 to `slotsOfAKind`
    // - 1.
    throw Refusal{"NickName", "MALFORMED"};
}

Json getInventory(Request& request) {
    const std::string& kind = request.text("Kinds");
    // The kind must equal a listed one exactly, and is checked before the character is looked up.
    if (std::ranges::count(kInventoryKinds, kind) == 0) throw Refusal{"Kinds", "MALFORMED"};
    return byNickname(request).inventory(kind);
}

using Finder = Character (*)(const Request&);

void addLoad(Scripts& scripts, const std::string& name, Finder find) {
    // Copies the name and the finder into the handler, as both are parameters that end with this
    // call.
    scripts.events["get" + name] = [=](Request& request) { return Json::object({{name, find(request).record(name)}}); };
}

/// A record that is one text, sent as `attribute`.
void addTextRecord(Scripts& scripts, const std::string& name, const char* attribute, Finder find) {
    addLoad(scripts, name, find);
    scripts.events["set" + name] = [=](Request& request) {
        // Replaces the whole record with the text, unlike `store`, which hands over named members.
        find(request).setRecord(name, request.text(attribute));
        return Json();
    };
}

}  // namespace

Json::Member listed(const std::string& name, Json record) {
    return {name + "List", Json::object({{name, std::move(record)}})};
}

void addSaveScripts(Scripts& scripts) {
    for (const SavedRecord& saved : kByNickname) {
        scripts.events["set" + saved.name] = [&saved](Request& request) {
            return store(request, byNickname(request), saved);
        };
        scripts.events["get" + saved.name] = [&saved](Request& request) {
            return Json::object({listed(saved.name, byNickname(request).record(saved.name))});
        };
    }
    // Event keys are matched letter for letter, so the capital S here is part of what a peer must
    // send.
    scripts.events["SetInventory"] = setInventory;
    scripts.events["getInventory"] = getInventory;
    scripts.events["setReward"] = [](Request& request) { return store(request, byKey(request), kReward); };
    addLoad(scripts, "Reward", byKey);
    addTextRecord(scripts, "Goods", "Item", byNickname);
    addTextRecord(scripts, "Mission", "DailyMission", byKey);
}

}  // namespace hw::server
