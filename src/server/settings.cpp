#include "server/settings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/base/data_files.hpp"
#include "server/database.hpp"

namespace hw::server {
namespace {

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

/// A number above 0, and whole if it counts things.
double positive(const Json& value, const std::string& path, bool whole = false) {
    if (!value.isNumber()) throw std::runtime_error(fmt::format("The setting {} is missing", path));
    if (!(value.asDouble() > 0)) throw std::runtime_error(fmt::format("The setting {} must be more than 0", path));
    if (whole && !value.isInteger())
        throw std::runtime_error(fmt::format("The setting {} must be a whole number", path));
    return value.asDouble();
}

}  // namespace

Json readSettings(const Json& replacements) {
    return replaced(DataFiles::read("server/settings"), replacements);
}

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
    admission.requireEveryLimitRead();
}

void requireSettings(const Json& settings) {
    for (const char* key : {"most", "mostRequests", "mostRequestsPerNetwork", "declinedHours", "noticeSeconds"})
        positive(settings["friends"][key], fmt::format("friends.{}", key));
    positive(settings["hostSilenceSeconds"], "hostSilenceSeconds");
    for (const char* key : {"partySize", "worldTeamSize", "matchSize", "ratingRows", "powerRows"})
        positive(settings[key], key, true);
    for (const char* key : {"tokenHours", "tokenLineHours", "accountsMegabytes"}) positive(settings[key], key);
}

LinkLimits readLinkLimits(const Json& settings, const Limits& limits, const Admission& admission) {
    const Json& links = settings["links"];
    constexpr std::string_view kKnown[] = {"most",           "mostPerAddress",   "mostStrangers",
                                           "secondsToLogIn", "secondsOfSilence", "secondsWithinMessage",
                                           "secondsToGreet", "mostUnsentBytes",  "records",
                                           "recordBytes",    "keyUpdates"};
    for (const auto& [key, value] : links.members()) {
        if (std::ranges::count(kKnown, key) == 0)
            throw std::runtime_error(fmt::format("The setting links.{} is unknown", key));
    }
    const auto number = [&links](std::string_view key) { return positive(links[key], fmt::format("links.{}", key)); };
    const auto seconds = [&](std::string_view key) { return LinkLimits::Duration(std::llround(number(key) * 1000)); };
    // {"most": 32, "perSecond": 1}
    const auto rate = [&links](std::string_view key) {
        for (const auto& [name, value] : links[key].members()) {
            if (name != "most" && name != "perSecond")
                throw std::runtime_error(fmt::format("The setting links.{}.{} is unknown", key, name));
        }
        return Rate{positive(links[key]["most"], fmt::format("links.{}.most", key)),
                    positive(links[key]["perSecond"], fmt::format("links.{}.perSecond", key))};
    };
    LinkLimits read{.links = static_cast<int>(number("most")),
                    .linksPerAddress = static_cast<int>(number("mostPerAddress")),
                    .strangers = static_cast<int>(number("mostStrangers")),
                    .toLogIn = seconds("secondsToLogIn"),
                    .silence = seconds("secondsOfSilence"),
                    .withinMessage = seconds("secondsWithinMessage"),
                    .unsentBytes = static_cast<std::size_t>(number("mostUnsentBytes")),
                    .newcomerGrace = limits.newcomerGrace,
                    .records = rate("records"),
                    .recordBytes = rate("recordBytes"),
                    .keyUpdates = rate("keyUpdates")};
    number("secondsToGreet");  // read by the matchmaker
    admission.fill(read);
    return read;
}

std::int64_t readDatabaseLogBytes(const Json& settings) {
    return std::llround(settings["databaseLogMegabytes"].asDouble(Database::kMostLogBytes >> 20) * (1 << 20));
}

}  // namespace hw::server
