/*
 * Lays replacements over the settings from the data files, checks the result entry by entry, and
 * gives either typed `Settings` or the tables for the docs. Both come from `readAll`: a Reader
 * takes each key, throws at the first entry that breaks its rule, and adds rows to a list that it
 * shares with the Readers of nested objects. The admission table is handed on raw to a reader of
 * its own. `Limits` and `linkLimitsOf` later draw further figures from the admission, the latter
 * laying them over a copy of the link settings.
 */
#include "server/settings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include "platform/base/data_files.hpp"

namespace hw::server {
namespace {

// Merges key by key where both sides hold an object, and otherwise puts the replacement in whole.
// So {"links": {"most": 5}} changes that one limit and keeps its neighbours, while a replaced
// `characterKeys` is the new list alone, as lists are not merged. A key that the settings lack is
// added as well, and is left for the reader to refuse.
Json replaced(Json settings, const Json& replacements) {
    for (const auto& [key, value] : replacements.members()) {
        if (value.isObject() && settings[key].isObject()) {
            settings.set(key, replaced(settings[key], value));
        } else {
            settings.set(key, value);
        }
    }
    return settings;
}

/// One row of the docs' tables.
struct Shown {
    // Dotted from the top, as in `links.most`; `describeSettings` picks the table by the part
    // before the dot.
    std::string path;
    // What the settings held, made readable with its unit, not the converted number that the
    // program uses.
    std::string value;
    std::string rule;
};

/// Reads the entries of one object of the settings, each checked as it is read and noted for the docs with its rule,
/// so that what is checked, what is used and what is shown are one list. `finish` refuses the entries not read.
class Reader {
public:
    // Keeps references to `object` and `shown`, so both must outlive the Reader.
    Reader(const Json& object, std::string path, std::vector<Shown>& shown)
        : object_(object), path_(std::move(path)), shown_(shown) {
        if (!object_.isObject()) fail(path_, "must be an object");
    }

    // The nested Reader adds to the same rows but has its own set of read keys. It needs a
    // `finish` of its own, as the outer one knows only that the object as a whole was taken.
    Reader object(std::string_view key) {
        const Json& value = take(key);
        return Reader(value, pathOf(key), shown_);
    }

    /// A whole number above 0.
    int count(std::string_view key, std::string_view rule) {
        const double value = number(key);
        if (!(value > 0)) fail(pathOf(key), "must be more than 0");
        // The limit is checked on the double, before the cast: converting a number beyond the
        // range of int is undefined, so 3000000000 must be refused here.
        if (!object_[key].isInteger() || value > std::numeric_limits<int>::max())
            fail(pathOf(key), "must be a whole number");
        show(key, object_[key].dump(), rule);
        return static_cast<int>(value);
    }

    /// A whole number from `least` to `most`.
    int whole(std::string_view key, int least, int most, std::string_view rule) {
        const double value = number(key);
        // Both ends are allowed, so unlike `count` this can admit 0 when `least` is 0.
        if (!object_[key].isInteger() || value < least || value > most)
            fail(pathOf(key), fmt::format("must be a whole number from {} to {}", least, most));
        show(key, object_[key].dump(), rule);
        return static_cast<int>(value);
    }

    bool flag(std::string_view key, std::string_view rule) {
        const Json& value = take(key);
        if (!value.isBool()) fail(pathOf(key), "must be true or false");
        show(key, value.dump(), rule);
        return value.asBool();
    }

    Settings::Duration seconds(std::string_view key, std::string_view rule) { return duration(key, 1000, "s", rule); }
    Settings::Duration hours(std::string_view key, std::string_view rule) {
        return duration(key, 60 * 60 * 1000, "h", rule);
    }

    // Gives bytes, at 1048576 to the megabyte. Fractions are allowed: 0.5 gives 524288.
    std::int64_t megabytes(std::string_view key, std::string_view rule) {
        const double value = amount(key);
        show(key, fmt::format("{} MB", object_[key].dump()), rule);
        return std::llround(value * (1 << 20));
    }

    /// {"most": 32, "perSecond": 1}, of bytes when `unit` is "bytes".
    Rate rate(std::string_view key, std::string_view unit, std::string_view rule) {
        // The inner Reader must have a list, but `amount` and `finish` add no rows to it. The pair
        // is shown below as one row under its own key.
        std::vector<Shown> unshown;
        Reader entry(take(key), pathOf(key), unshown);
        const Rate read{entry.amount("most"), entry.amount("perSecond")};
        entry.finish();
        const auto shownAmount = [unit](double value) {
            constexpr double kMegabyte = 1 << 20;
            // Only whole megabytes are shown as such: 2097152 bytes become "2 MB", while 1500000
            // stays a plain number. The returned rate is in bytes either way.
            if (unit == "bytes" && value >= kMegabyte && std::fmod(value, kMegabyte) == 0)
                return fmt::format("{} MB", value / kMegabyte);
            return fmt::format("{}", value);
        };
        show(key, fmt::format("{} at once, then {} a second", shownAmount(read.most), shownAmount(read.perSecond)),
             rule);
        return read;
    }

    /// Distinct texts, at least one, none empty.
    std::vector<std::string> names(std::string_view key, std::string_view rule) {
        const Json& value = take(key);
        if (!value.isArray() || value.size() == 0) fail(pathOf(key), "must be a list of names");
        std::vector<std::string> read;
        std::vector<std::string> quoted;
        for (int i = 0; i < value.size(); ++i) {
            const Json& name = value[i];
            if (!name.isString() || name.asString().empty())
                fail(fmt::format("{}[{}]", pathOf(key), i), "must be a name");
            // Compares with the names read so far, so the later of two equal ones is reported: in
            // ["a", "b", "a"] it is the one at index 2. The order of the list is kept.
            if (std::ranges::count(read, name.asString()) > 0)
                fail(fmt::format("{}[{}]", pathOf(key), i), "repeats an earlier name");
            read.push_back(name.asString());
            quoted.push_back(fmt::format("\"{}\"", name.asString()));
        }
        show(key, fmt::format("{}", fmt::join(quoted, ", ")), rule);
        return read;
    }

    /// The entry itself, which another reader checks.
    const Json& raw(std::string_view key) { return take(key); }

    // Must come after the last read, since a key not taken yet counts as unknown. A misspelt key
    // in a replacement ends up here, because `replaced` adds it beside the right one; a needed key
    // that is absent has already failed in `take`.
    void finish() const {
        for (const auto& [key, value] : object_.members()) {
            if (!read_.contains(key)) fail(pathOf(key), "is unknown");
        }
    }

private:
    // Never returns, so the code after a check may rely on the value having passed it.
    [[noreturn]] static void fail(const std::string& path, std::string_view what) {
        throw std::runtime_error(fmt::format("The setting {} {}", path, what));
    }

    // The top Reader has an empty path, so its keys stand alone, without a leading dot; within
    // `links`, `most` becomes `links.most`.
    std::string pathOf(std::string_view key) const {
        return path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key);
    }

    // Each read goes through here, which is what `finish` relies on to know the keys. Null counts
    // as missing, so a replacement of null does not bring back the default: it makes the read
    // fail.
    const Json& take(std::string_view key) {
        read_.emplace(key);
        const Json& value = object_[key];
        if (value.isNull()) fail(pathOf(key), "is missing");
        return value;
    }

    double number(std::string_view key) {
        const Json& value = take(key);
        if (!value.isNumber()) fail(pathOf(key), "must be a number");
        return value.asDouble();
    }

    /// A number above 0.
    double amount(std::string_view key) {
        const double value = number(key);
        // Negated, so that a NaN, for which the comparison is false, would be refused too.
        if (!(value > 0)) fail(pathOf(key), "must be more than 0");
        return value;
    }

    // The limit is held against the product in milliseconds, before it is rounded to an integer,
    // so it is the same length of time for seconds and for hours. As an example, 1.5 hours is 1.5
    // * 3600000, a count of 5400000, and is shown as "1.5 h".
    Settings::Duration duration(std::string_view key, double millisecondsEach, std::string_view unit,
                                std::string_view rule) {
        const double value = amount(key);
        // Beyond some thousand years a deadline added to the clock would overflow it.
        constexpr double kLongest = 1e13;
        if (value * millisecondsEach > kLongest) fail(pathOf(key), "is too long");
        show(key, fmt::format("{} {}", object_[key].dump(), unit), rule);
        return Settings::Duration(std::llround(value * millisecondsEach));
    }

    // Called once an entry has passed its checks, so the rows hold accepted values only, in the
    // order in which they were read.
    void show(std::string_view key, std::string value, std::string_view rule) {
        shown_.push_back({pathOf(key), std::move(value), std::string(rule)});
    }

    const Json& object_;
    std::string path_;
    // Keys of this object alone, without the path, as `finish` compares them with the object's own
    // members.
    std::set<std::string, std::less<>> read_;
    std::vector<Shown>& shown_;
};

// Fills `read.links` only in part: `linkLimitsOf` adds what comes from the admission. The Reader
// is passed by value and used up here, so its `finish` has to be called here too.
void readLinks(Reader links, Settings& read) {
    LinkLimits& limits = read.links;
    limits.links = links.count(
        "most",
        "links at once; when all are taken, a newcomer takes the place of the newest idle link of the network that "
        "holds the most, logged in or not (see \"Places shared out by network\")");
    limits.linksPerAddress = links.count(
        "mostPerAddress", "links from one address; a connection over it is closed as soon as it is accepted");
    limits.strangers = links.count(
        "mostStrangers",
        "links that have neither logged in nor taken a relay seat; a newcomer beyond them takes the place of the "
        "oldest idle stranger (one that waits neither for its handshake nor for the check of its password, and has "
        "been there a second) of the network that holds the most strangers, so strangers never hold every slot; when "
        "every stranger of that network waits, its oldest goes");
    limits.toLogIn =
        links.seconds("secondsToLogIn", "for the handshake, and again from the handshake to a login or a seat");
    limits.withinMessage = links.seconds("secondsWithinMessage", "from a message's length to its last byte");
    limits.silence = links.seconds(
        "secondsOfSilence",
        "a logged-in link's quiet since the last message either way; an idle client asks every 3 quiet seconds, so "
        "only a gone or hung one reaches it. Relay seats are not held to it, as a game may sit quiet in a match");
    // Set among the links, but kept in `Settings` itself rather than in `LinkLimits`.
    read.toGreet = links.seconds("secondsToGreet",
                                 "from taking a relay seat to its first packet (the game says hello at once); a seat "
                                 "that says nothing is given up");
    // `count` has refused anything below 1, so the cast to an unsigned type keeps the value.
    limits.unsentBytes = static_cast<std::size_t>(links.count(
        "mostUnsentBytes",
        "all of its own doing (its answers) that a reader who does not read may leave unsent, written and waiting "
        "together; what others caused never cuts it (see \"What others make the server send\"). What TLS writes of "
        "its own accord, its answer to a peer's new keys above all, counts too, until the reader's system has taken "
        "it in"));
    limits.records = links.rate("records", "records",
                                "the TLS records that a link sends, whatever they hold, counted as OpenSSL reads them; "
                                "one more closes it");
    // The unit "bytes" matters here: it lets `rate` show whole megabytes. Other units leave the
    // numbers as they are.
    limits.recordBytes = links.rate("recordBytes", "bytes", "the bytes of those records, padding and all");
    limits.keyUpdates = links.rate("keyUpdates", "messages",
                                   "the handshake messages that a link sends after the handshake: a client asks for "
                                   "new keys now and then, the game never");
    links.finish();
}

// The order of the reads is the order of the rows in the docs, so moving a read moves its row. A
// new setting needs both an entry in the data file and a read here: without the entry `take`
// fails, and without the read `finish` does. The first bad entry throws, so no half-read
// `Settings` is ever returned.
Settings readAll(const Json& settings, std::vector<Shown>& shown) {
    Settings read;
    Reader top(settings, "", shown);
    read.oldestClient = top.whole("oldestClient", 0, std::numeric_limits<int>::max(),
                                  "the oldest version of the game that may log in; an older one is asked to update");
    {
        Reader maintenance = top.object("maintenance");
        read.maintenance.running = maintenance.flag(
            "running", "while true, the login screen shows the two times below in hours and goes no further");
        // `whole` works in int, so this is the most that it can let through; 0 is allowed for both
        // times.
        constexpr int kLongestSeconds = std::numeric_limits<int>::max();
        read.maintenance.left = std::chrono::seconds(
            maintenance.whole("secondsLeft", 0, kLongestSeconds, "seconds until the maintenance is to end"));
        read.maintenance.extra = std::chrono::seconds(maintenance.whole(
            "secondsExtra", 0, kLongestSeconds, "seconds that it may run over, as the login screen tells"));
        maintenance.finish();
    }
    {
        Reader hours = top.object("eventHours");
        // Midnight is 0, and 24 is refused.
        read.eventHours.gold = hours.whole("gold", 0, 23, "the UTC hour at which the daily gold event starts");
        read.eventHours.experience =
            hours.whole("experience", 0, 23, "the UTC hour at which the daily experience event starts");
        hours.finish();
    }
    read.characterKeys = top.names(
        "characterKeys", "the keys of an account's character slots, in the order in which new characters take them");
    read.tokenLifetime = top.hours(
        "tokenHours",
        "a login token resumes a lost connection so long after its session was last online; a new login, a change of "
        "the account's name or password, or a resume, which hands over the next token, voids it at once");
    read.tokenLineLifetime = top.hours("tokenLineHours",
                                       "however often its tokens are resumed, the line of tokens that one password "
                                       "began ends so long after it: a copied token is no key for ever");
    {
        Reader friends = top.object("friends");
        read.friends.most = friends.count("most", "friends of one player");
        read.friends.mostRequests = friends.count(
            "mostRequests",
            "friend requests that one player has sent, and that wait for one player's answer; a request to a player "
            "who has as many to answer is refused");
        read.friends.mostRequestsPerNetwork = friends.count(
            "mostRequestsPerNetwork", "of the requests that wait for one player's answer, those from one network");
        read.friends.declinedWait =
            friends.hours("declinedHours", "one whom a player has declined may ask that player again after so long");
        read.friends.noticeGathering = friends.seconds(
            "noticeSeconds",
            "the requests that come within so long of the last notice of one are told together, in one notice that "
            "says how many");
        friends.finish();
    }
    read.hostSilence = top.seconds(
        "hostSilenceSeconds",
        "a peer of a hunt, a town or a scramble takes the host's place only when the relay has heard nothing from "
        "the host for so long, or the host has gone; the games wait as long before they claim it");
    read.partySize = top.count("partySize", "players in a party, its leader among them");
    read.worldTeamSize = top.count("worldTeamSize", "members of a world team");
    read.matchSize = top.count("matchSize", "seats of a match on the relay");
    read.ratingRows = top.count("ratingRows", "entries of a rating list, the asker's among them");
    read.powerRows = top.count("powerRows", "entries of the power ranking");
    read.databaseLogBytes = top.megabytes("databaseLogMegabytes",
                                          "what the database's log may hold before it is started afresh (see below)");
    read.accountsBytes = top.megabytes("accountsMegabytes",
                                       "once the accounts' data takes this much of the database's file, no new "
                                       "account is made, while every account that exists plays on (see \"When the "
                                       "accounts fill their disk\")");
    readLinks(top.object("links"), read);
    // Marks the key as read, so that `finish` accepts it, but adds no row: the admission table is
    // not among the rows that `describeSettings` prints.
    read.admission = AdmissionTable::read(top.raw("admission"));
    top.finish();
    return read;
}

}  // namespace

// Merged but not yet checked. The checks in `readAll` see only the merged result, so a replacement
// is held to the same rules as the file's own entries.
Json readSettings(const Json& replacements) {
    return replaced(DataFiles::read("server/settings"), replacements);
}

// Throws on the first entry that breaks its rule. The rows are gathered along the way and dropped,
// as only `describeSettings` has a use for them.
Settings Settings::read(const Json& replacements) {
    std::vector<Shown> shown;
    return readAll(readSettings(replacements), shown);
}

// Goes through the same full read as `Settings::read`, so settings that would be refused throw
// here as well. The column headed Default shows whatever `settings` holds: pass it merged settings
// and the replacements appear there.
std::string describeSettings(const Json& settings) {
    std::vector<Shown> shown;
    readAll(settings, shown);
    // `others` starts as a copy of the heading, which works because `links`, declared before it,
    // is already initialised.
    std::string links = "| Setting | Default | Rule |\n|---|---|---|\n", others = links;
    for (const Shown& row : shown) {
        (row.path.starts_with("links.") ? links : others) +=
            fmt::format("| `{}` | {} | {} |\n", row.path, row.value, row.rule);
    }
    return fmt::format("{}\nThe other settings, besides the admission table:\n\n{}", links, others);
}

// Looks up each figure by its name in the admission. Those given in seconds are kept as whole
// milliseconds, so 2.5 becomes 2500; a `count` is taken as it is. The members are set in the order
// in which the class declares them, whatever the order of this list.
Limits::Limits(const Admission& admission)
    : deepestMessage(admission.count("deepestMessage")),
      newcomerGrace(std::llround(admission.limit("secondsOfANewcomersGrace") * 1000)),
      heldMessagesOfALink(admission.count("heldMessagesOfALink")),
      failedMessagesOfALink(admission.count("failedMessagesOfALink")),
      checksWaitingOfABlock(admission.count("checksWaitingOfABlock")),
      checksWaiting(admission.count("checksWaiting")),
      registrationsWaiting(admission.count("registrationsWaiting")),
      knownLoginsWaiting(admission.count("knownLoginsWaiting")),
      checksBesideTheTimeToLogIn(admission.count("checksBesideTheTimeToLogIn")),
      workers(admission.count("workers")),
      workerTurns{admission.count("turnsOfKnownLogins"), admission.count("turnsOfOtherLogins"),
                  admission.count("turnsOfRegistrations")},
      guard{.freeFailuresOfABlock = admission.count("freeFailuresOfABlock"),
            .freeFailuresOfAnAccount = admission.count("freeFailuresOfAnAccount"),
            .firstPause = std::llround(admission.limit("firstPauseSeconds") * 1000),
            .longestPause = std::llround(admission.limit("longestPauseSeconds") * 1000),
            .forgivenAfter = std::llround(admission.limit("secondsToForgiveFailures") * 1000)},
      knownAddressesOfAnAccount(admission.count("knownAddressesOfAnAccount")),
      matchesListed(admission.count("matchesListed")),
      millisecondsToClaimASeat(std::llround(admission.limit("secondsToClaimASeat") * 1000)),
      slotsOfAKind(admission.count("slotsOfAKind")),
      bytesOfAnItem(admission.count("bytesOfAnItem")),
      itemBytesOfAKind(admission.count("itemBytesOfAKind")) {
    // Stands in the body so that it runs after all the reads in the initialisers above; a limit
    // read only later would come too late for it.
    admission.requireEveryLimitRead();
}

// Works on a copy, so `settings.links` stays as it was read. The grace comes from `limits`, where
// it is already in milliseconds, and `fill` runs last, so nothing here overwrites what it sets.
LinkLimits linkLimitsOf(const Settings& settings, const Limits& limits, const Admission& admission) {
    LinkLimits read = settings.links;
    read.newcomerGrace = limits.newcomerGrace;
    admission.fill(read);
    return read;
}

}  // namespace hw::server
