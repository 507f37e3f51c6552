/*
 * Turns the "admission" settings into a checked AdmissionTable, and looks up allowances and groups
 * in a finished one. Reading stops with an exception at the first setting that is wrong, and each
 * helper is handed the dotted path of what it reads so that the message can name it. The
 * allowances are read before the requests, the relay and the connections, because every cost is
 * checked against the allowance that it names. The lookups search the table's own vectors and hand
 * out references or pointers into them, which must not outlive the table.
 */
#include "server/admission.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace hw::server {
namespace {

struct Period {
    const char* key;
    double seconds;
    const char* shown;
};

// The length of each period turns an amount into tokens a second: 30 "perHour" is 30 / 3600, about
// 0.0083.
constexpr Period kPeriods[] = {{"perSecond", 1, "a second"},
                               {"perMinute", 60, "a minute"},
                               {"perHour", 3600, "an hour"},
                               {"perDay", 86400, "a day"}};

// Never returns, so the checks below can go on without an else. With the path "admission.limits"
// and "is missing" it says "The setting admission.limits is missing".
[[noreturn]] void fail(const std::string& path, std::string_view what) {
    throw std::runtime_error(fmt::format("The setting {} {}", path, what));
}

// Takes the path of the object, not of the key, and adds the key itself when it has to complain.
const Json& member(const Json& object, std::string_view key, const std::string& path) {
    if (!object.has(key)) fail(path + "." + std::string(key), "is missing");
    return object[key];
}

double positive(const Json& value, const std::string& path) {
    if (!value.isNumber()) fail(path, "must be a number");
    // Written as a negated comparison so that a NaN, which compares false with everything, is
    // refused along with 0 and negative numbers.
    if (!(value.asDouble() > 0)) fail(path, "must be more than 0");
    return value.asDouble();
}

// Finds misspelt names, which would otherwise be passed over in silence when the key is optional.
// It does not ask that the known keys are there; that is for member to do.
void requireKnownKeys(const Json& object, std::initializer_list<std::string_view> known, const std::string& path) {
    if (!object.isObject()) fail(path, "must be an object");
    for (const auto& [key, value] : object.members()) {
        if (std::ranges::find(known, key) == known.end()) fail(path + "." + key, "is unknown");
    }
}

std::string shownNumber(double value) {
    return fmt::format("{}", value);
}

/// {"most": 20, "perHour": 60}
Rate readRate(const Json& json, const std::string& path, std::string& shown) {
    requireKnownKeys(json, {"most", "perSecond", "perMinute", "perHour", "perDay"}, path);
    // The rate of 0 stands for "no period found yet", which both checks below rely on.
    Rate rate{positive(member(json, "most", path), path + ".most"), 0};
    for (const Period& period : kPeriods) {
        if (!json.has(period.key)) continue;
        // An earlier period has already set the rate, since each amount is more than 0. Without
        // this the last period named would win.
        if (rate.perSecond > 0) fail(path, "names more than one period");
        const double amount = positive(json[period.key], path + "." + period.key);
        // {"most": 20, "perHour": 60} gives 60 / 3600, about 0.0167 tokens a second, and is shown
        // as "20 at once, then 60 an hour". The wording keeps the period that the settings chose,
        // which the rate alone no longer tells.
        rate.perSecond = amount / period.seconds;
        shown = fmt::format("{} at once, then {} {}", shownNumber(rate.most), shownNumber(amount), period.shown);
    }
    // Any of the four periods would do; the message names just the first.
    if (rate.perSecond <= 0) fail(path + ".perSecond", "is missing");
    return rate;
}

AdmissionTable::Allowance readAllowance(const std::string& name, const Json& json, const std::string& path) {
    requireKnownKeys(json,
                     {"account", "block", "network", "everyone", "seat", "team", "unit", "protects", "refusal",
                      "secondsToWaitForTurn", "overTheNetworkOnly"},
                     path);
    AdmissionTable::Allowance allowance{.name = name};
    // An entry is made in both maps only for an owner that the settings name, so rates and
    // shownRates have the same keys, and code may ask rates whether an owner takes part.
    for (const OwnerName& owner : kOwnerNames) {
        if (json.has(owner.key))
            allowance.rates[owner.owner] =
                readRate(json[owner.key], path + "." + std::string(owner.key), allowance.shownRates[owner.owner]);
    }
    if (allowance.rates.empty()) fail(path, "names no owner");
    if (json.has("secondsToWaitForTurn")) {
        allowance.turnSeconds = positive(json["secondsToWaitForTurn"], path + ".secondsToWaitForTurn");
        // Turns share out the bucket of all addresses and rank those who wait by what their block
        // has left, so both owners must have a rate. A network's rate is not asked for here.
        if (!allowance.rates.contains(Owner::Everyone) || !allowance.rates.contains(Owner::Block))
            fail(path + ".secondsToWaitForTurn", "needs the owners \"everyone\" and \"block\"");
    }
    const Json& refusal = json["refusal"];
    if (!refusal.isNull()) {
        // The size is checked before the first member is looked at, so an empty object is refused
        // and not indexed.
        if (!refusal.isObject() || refusal.size() != 1 || !refusal.members()[0].second.isString())
            fail(path + ".refusal", "must be {subject: word}");
        allowance.refusalSubject = refusal.members()[0].first;
        allowance.refusalWord = refusal.members()[0].second.asString();
    }
    if (json.has("overTheNetworkOnly")) {
        if (!json["overTheNetworkOnly"].isBool()) fail(path + ".overTheNetworkOnly", "must be true or false");
        // Without the setting the allowance keeps its default, false, and is spent inside the
        // game's own process too.
        allowance.overTheNetworkOnly = json["overTheNetworkOnly"].asBool();
    }
    allowance.unit = json["unit"].asString();
    allowance.protects = member(json, "protects", path).asString();
    if (allowance.protects.empty()) fail(path + ".protects", "is empty");
    return allowance;
}

}  // namespace

AdmissionTable AdmissionTable::read(const Json& admission) {
    const std::string root = "admission";
    // All six entries are known here, and each is also required further down, so leaving one out
    // stops the reading just as an unknown one does.
    requireKnownKeys(admission, {"networks", "allowances", "requests", "relay", "connections", "limits"}, root);
    AdmissionTable table;
    const Json& networks = member(admission, "networks", root);
    requireKnownKeys(networks, {"ipv4Bits", "ipv6Bits"}, root + ".networks");
    // Reads one prefix length. 24 passes; 24.5 differs from its floor and is refused, as are 0 and
    // anything above the family's most. The cast below therefore loses nothing.
    const auto bits = [&](std::string_view key, int most) {
        const std::string path = root + ".networks." + std::string(key);
        const double value = positive(member(networks, key, root + ".networks"), path);
        if (value > most || value != std::floor(value))
            fail(path, fmt::format("must be a whole number up to {}", most));
        return static_cast<int>(value);
    };
    // An IPv6 network is no narrower than the block of one host.
    table.networks = {.ipv4 = bits("ipv4Bits", 32), .ipv6 = bits("ipv6Bits", 64)};
    const Json& allowances = member(admission, "allowances", root);
    // The names in this object are free, so there is no list of known keys to hold them against,
    // only the check that it is an object.
    if (!allowances.isObject()) fail(root + ".allowances", "must be an object");
    // An operator's replacement takes an allowance or a limit away with null.
    for (const auto& [name, json] : allowances.members()) {
        if (json.isNull()) continue;
        table.allowances.push_back(readAllowance(name, json, root + ".allowances." + name));
    }

    // The reference stays good through the rest of the reading because no allowance is added after
    // the loop above. A cost that still names an allowance taken away with null is refused here.
    const auto known = [&](const std::string& name, const std::string& path) -> const Allowance& {
        const auto found = std::ranges::find(table.allowances, name, &Allowance::name);
        if (found == table.allowances.end()) fail(path, "names no allowance");
        return *found;
    };
    // A cost that is more than a bucket can hold would be refused for ever.
    const auto payable = [](const Allowance& allowance, double amount, const std::string& path) {
        // Each owner's bucket has to be able to hold the amount, not just the largest. With 10 for
        // an account and 100 for a block, a cost of 10 passes and one of 15 is refused.
        for (const auto& [owner, rate] : allowance.rates) {
            if (amount > rate.most)
                fail(path,
                     fmt::format("is more than the {} of {} can hold ({})", kOwnerNames[static_cast<int>(owner)].key,
                                 allowance.name, shownNumber(rate.most)));
        }
        return amount;
    };

    // Shared by all entries, so that a kind named twice is refused whether in one entry or in two.
    // The lookup in groupOf relies on this, as it stops at the first match.
    std::set<std::string> kinds;
    const Json& requests = member(admission, "requests", root);
    if (!requests.isArray()) fail(root + ".requests", "must be a list");
    for (std::size_t i = 0; i < requests.items().size(); ++i) {
        const std::string path = fmt::format("{}.requests[{}]", root, i);
        const Json& entry = requests.items()[i];
        requireKnownKeys(entry, {"kinds", "costs"}, path);
        Group group;
        for (const Json& kind : member(entry, "kinds", path).items()) {
            if (!kinds.insert(kind.asString()).second) fail(path + ".kinds", "names " + kind.asString() + " again");
            group.kinds.push_back(kind.asString());
        }
        if (group.kinds.empty()) fail(path + ".kinds", "is empty");
        for (const auto& [name, cost] : member(entry, "costs", path).members()) {
            const std::string costPath = path + ".costs." + name;
            const Allowance& allowance = known(name, costPath);
            // A seat belongs to a relay link and is paid for by the operations under "relay", not
            // by requests.
            if (allowance.rates.contains(Owner::Seat)) fail(costPath, "is a relay seat's");
            // This and the check under "byTeam" below work as a pair: an allowance with a team
            // must be spent by team, and spending by team needs an allowance with no other owner.
            // One that mixes a team with an account can therefore be named by no request.
            if (allowance.rates.contains(Owner::Team) && cost != Json("byTeam"))
                fail(costPath, "is a team's, so must be \"byTeam\"");
            // Only a request that is answered later can wait for its turn.
            if (allowance.turnSeconds > 0 && cost != Json("afterChecks"))
                fail(costPath, "takes turns, so must be \"afterChecks\"");
            // The words are compared as whole values, so a number matches none of them and falls
            // through to the last branch. Each word stores an amount of 1, the unit that is
            // counted later.
            if (cost == Json("answer")) {
                group.costs.push_back({name, When::Answer, 1});
            } else if (cost == Json("request")) {
                group.costs.push_back({name, When::RequestBytes, 1});
            } else if (cost == Json("check")) {
                group.costs.push_back({name, When::Check, 1});
            } else if (cost == Json("toOthers")) {
                group.costs.push_back({name, When::ToOthers, 1});
            } else if (cost == Json("afterChecks")) {
                group.costs.push_back({name, When::AfterChecks, 1});
            } else if (cost == Json("byTeam")) {
                if (allowance.rates.size() != 1 || !allowance.rates.contains(Owner::Team))
                    fail(costPath, "must be an allowance of team alone");
                group.costs.push_back({name, When::ByTeam, 1});
            } else {
                // A misspelt word ends up here too and is refused because it is not a number.
                group.costs.push_back({name, When::Before, payable(allowance, positive(cost, costPath), costPath)});
            }
        }
        // A kind that costs nothing is a way to starve the others.
        if (group.costs.empty()) fail(path + ".costs", "names nothing: every kind costs something");
        table.requests.push_back(std::move(group));
    }

    // Reads the costs of the relay or of the connections into the map that it is given. An
    // operation gets an entry in that map only once a cost of it has been read, so one with an
    // empty object leaves none.
    const auto readOperations = [&](std::string_view key, std::initializer_list<std::string_view> operations,
                                    Owner owner, auto& into) {
        const std::string path = root + "." + std::string(key);
        const Json& json = member(admission, key, root);
        requireKnownKeys(json, operations, path);
        for (const auto& [operation, costs] : json.members()) {
            for (const auto& [name, cost] : costs.members()) {
                const std::string costPath = path + "." + operation + "." + name;
                const Allowance& allowance = known(name, costPath);
                // The allowance must have this owner and no other, because the transport charges
                // only a seat or only a block.
                if (allowance.rates.size() != 1 || !allowance.rates.contains(owner))
                    fail(costPath, fmt::format("must be an allowance of {} alone", kOwnerNames[int(owner)].key));
                // "size" is stored as 0 each time and 1 for each byte, a number such as 3 as 3
                // each time and 0 for each byte.
                if (cost == Json("size")) {
                    into[operation].push_back({name, 0, 1});
                } else if (operation == "sentToOthers") {
                    fail(costPath, "must be \"size\"");
                } else {
                    into[operation].push_back({name, payable(allowance, positive(cost, costPath), costPath), 0});
                }
            }
        }
    };
    readOperations("relay", {"packet", "sentToOthers"}, Owner::Seat, table.relay);
    readOperations("connections", {"connect"}, Owner::Block, table.connections);
    // Indexing the map adds an empty list if "connect" was left out, so a missing entry fails this
    // check as well. It must come before the next line, which reads the first cost.
    if (table.connections["connect"].size() != 1) fail(root + ".connections.connect", "must name one allowance");
    if (table.connections["connect"][0].perByte > 0) fail(root + ".connections.connect", "has no size");

    const Json& limits = member(admission, "limits", root);
    if (!limits.isObject()) fail(root + ".limits", "must be an object");
    for (const auto& [name, json] : limits.members()) {
        // A limit taken away with null is left out of the table, so code that asks for it by name
        // finds none.
        if (json.isNull()) continue;
        const std::string path = root + ".limits." + name;
        requireKnownKeys(json, {"most", "protects"}, path);
        // Fractions are let through here; whether a limit must be a whole number depends on how it
        // is asked for later, through Admission::count or Admission::limit.
        Limit limit{positive(member(json, "most", path), path + ".most"), member(json, "protects", path).asString()};
        if (limit.protects.empty()) fail(path + ".protects", "is empty");
        table.limits[name] = std::move(limit);
    }
    return table;
}

// Throws a logic_error, not the error of a bad setting, because the names in costs were checked
// during reading: a name that is not found here is a mistake of the caller.
const AdmissionTable::Allowance& AdmissionTable::allowance(const std::string& name) const {
    const auto found = std::ranges::find(allowances, name, &Allowance::name);
    if (found == allowances.end()) throw std::logic_error("no allowance " + name);
    return *found;
}

// Goes through every group in turn. At most one can match in a table that was read from the
// settings, so the first is the answer.
const AdmissionTable::Group* AdmissionTable::groupOf(const std::string& kind) const {
    for (const Group& group : requests) {
        if (std::ranges::count(group.kinds, kind) > 0) return &group;
    }
    return nullptr;
}

}  // namespace hw::server
