/*
 * Keeps each character's mail as database rows, which the player's game lists and removes through
 * two scripts. A mail has no number of its own: character and expiry together name it, so sending
 * must find an expiry that is still free, and removal must give the exact one back.
 */
#include "server/mail.hpp"

#include "platform/base/data_files.hpp"
#include "platform/text/strings.hpp"
#include "server/request.hpp"

namespace hw::server {
namespace {

Json getMail(Request& request) {
    const Character character = Character::withKey(request.db, request.account(), request.text("NickName"));
    Json list = Json::object();
    for (const Json& mail : request.db.rows(
             "SELECT type AS ItemType, name AS ItemName, description AS ItemDescription, expiry AS ItemValue "
             "FROM mail WHERE character = ? ORDER BY expiry",
             {character.id})) {
        // The size before each insertion is the key, so the entries run "0", "1", "2" from the
        // soonest expiry on.
        list.set(std::to_string(list.size()), mail);
    }
    return Json::object({{"listnumber", list.size()}, {"Mail", list}});
}

/// The client credits a mail on any success, so one that is gone must be refused.
Json removeMail(Request& request) {
    // The field carries more than its name says: "k/1700" means the key k and the expiry 1700. Any
    // other number of pieces, or an expiry that does not parse, is refused.
    const auto keyAndExpiry = split(request.text("NickName"), '/');
    const auto expiry = keyAndExpiry.size() == 2 ? parseLong(keyAndExpiry[1]) : std::nullopt;
    if (!expiry) throw Refusal{"NickName", "MALFORMED"};
    const Character character = Character::withKey(request.db, request.account(), keyAndExpiry[0]);
    if (request.db.run("DELETE FROM mail WHERE character = ? AND expiry = ?", {character.id, *expiry}) == 0) {
        throw Refusal{"mail", "UNKNOWN"};
    }
    return {};
}

}  // namespace

void sendMail(Context& context, const Character& character, const Mail& mail) {
    // The expiry is also the mail's identity, so it moves on to the first free millisecond.
    std::int64_t expiry = context.now() + mail.days * kMillisecondsPerDay;
    // A taken expiry makes the insert change 0 rows instead of failing: with 5000 and 5001 taken,
    // a mail due at 5000 is stored at 5002.
    while (context.db.run("INSERT OR IGNORE INTO mail VALUES (?, ?, ?, ?, ?)",
                          {character.id, expiry, mail.type, mail.name, mail.description}) == 0) {
        ++expiry;
    }
    context.presence.push(character.account, "device", {{"topic", "mail"}});
}

void sendWelcomeMail(Context& context, const Character& character) {
    for (const Json& mail : DataFiles::read("server/mail")["welcome"].items()) {
        sendMail(
            context, character,
            {mail["type"].asString(), mail["name"].asString(), mail["description"].asString(), mail["days"].asInt()});
    }
}

void addMailScripts(Scripts& scripts) {
    scripts.events["getMail"] = getMail;
    scripts.events["RemoveMail"] = removeMail;
}

}  // namespace hw::server
