#include "server/admission.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "platform/net/address.hpp"
#include "server/request.hpp"

namespace hw::server {
namespace {

struct OwnerName {
    Owner owner;
    const char* name;
    const char* shown;  ///< for the docs
};

constexpr OwnerName kOwners[] = {
    {Owner::Account, "account", "each account"}, {Owner::Block, "block", "each address block"},
    {Owner::Network, "network", "each network"}, {Owner::Everyone, "everyone", "all addresses together"},
    {Owner::Seat, "seat", "each relay seat"},    {Owner::Team, "team", "each world team"},
};

struct Period {
    const char* key;
    double seconds;
    const char* shown;
};

constexpr Period kPeriods[] = {{"perSecond", 1, "a second"},
                               {"perMinute", 60, "a minute"},
                               {"perHour", 3600, "an hour"},
                               {"perDay", 86400, "a day"}};

[[noreturn]] void fail(const std::string& path, std::string_view what) {
    throw std::runtime_error(fmt::format("The setting {} {}", path, what));
}

const Json& member(const Json& object, std::string_view key, const std::string& path) {
    if (!object.has(key)) fail(path + "." + std::string(key), "is missing");
    return object[key];
}

double positive(const Json& value, const std::string& path) {
    if (!value.isNumber()) fail(path, "must be a number");
    if (!(value.asDouble() > 0)) fail(path, "must be more than 0");
    return value.asDouble();
}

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
    Rate rate{positive(member(json, "most", path), path + ".most"), 0};
    for (const Period& period : kPeriods) {
        if (!json.has(period.key)) continue;
        if (rate.perSecond > 0) fail(path, "names more than one period");
        const double amount = positive(json[period.key], path + "." + period.key);
        rate.perSecond = amount / period.seconds;
        shown = fmt::format("{} at once, then {} {}", shownNumber(rate.most), shownNumber(amount), period.shown);
    }
    if (rate.perSecond <= 0) fail(path + ".perSecond", "is missing");
    return rate;
}

AdmissionTable::Allowance readAllowance(const std::string& name, const Json& json, const std::string& path) {
    requireKnownKeys(json,
                     {"account", "block", "network", "everyone", "seat", "team", "unit", "protects", "refusal",
                      "secondsToWaitForTurn", "overTheNetworkOnly"},
                     path);
    AdmissionTable::Allowance allowance{.name = name};
    for (const OwnerName& owner : kOwners) {
        if (json.has(owner.name))
            allowance.rates[owner.owner] =
                readRate(json[owner.name], path + "." + owner.name, allowance.shownRates[owner.owner]);
    }
    if (allowance.rates.empty()) fail(path, "names no owner");
    if (json.has("secondsToWaitForTurn")) {
        allowance.turnSeconds = positive(json["secondsToWaitForTurn"], path + ".secondsToWaitForTurn");
        if (!allowance.rates.contains(Owner::Everyone) || !allowance.rates.contains(Owner::Block))
            fail(path + ".secondsToWaitForTurn", "needs the owners \"everyone\" and \"block\"");
    }
    const Json& refusal = json["refusal"];
    if (!refusal.isNull()) {
        if (!refusal.isObject() || refusal.size() != 1 || !refusal.members()[0].second.isString())
            fail(path + ".refusal", "must be {subject: word}");
        allowance.refusalSubject = refusal.members()[0].first;
        allowance.refusalWord = refusal.members()[0].second.asString();
    }
    if (json.has("overTheNetworkOnly")) {
        if (!json["overTheNetworkOnly"].isBool()) fail(path + ".overTheNetworkOnly", "must be true or false");
        allowance.overTheNetworkOnly = json["overTheNetworkOnly"].asBool();
    }
    allowance.unit = json["unit"].asString();
    allowance.protects = member(json, "protects", path).asString();
    if (allowance.protects.empty()) fail(path + ".protects", "is empty");
    return allowance;
}

double seconds(std::int64_t milliseconds) {
    return static_cast<double>(milliseconds) / 1000;
}

}  // namespace

AdmissionTable AdmissionTable::read(const Json& admission) {
    const std::string root = "admission";
    requireKnownKeys(admission, {"networks", "allowances", "requests", "relay", "connections", "limits"}, root);
    AdmissionTable table;
    const Json& networks = member(admission, "networks", root);
    requireKnownKeys(networks, {"ipv4Bits", "ipv6Bits"}, root + ".networks");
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
    if (!allowances.isObject()) fail(root + ".allowances", "must be an object");
    // An operator's replacement takes an allowance or a limit away with null.
    for (const auto& [name, json] : allowances.members()) {
        if (json.isNull()) continue;
        table.allowances.push_back(readAllowance(name, json, root + ".allowances." + name));
    }

    const auto known = [&](const std::string& name, const std::string& path) -> const Allowance& {
        const auto found = std::ranges::find(table.allowances, name, &Allowance::name);
        if (found == table.allowances.end()) fail(path, "names no allowance");
        return *found;
    };
    // A cost that is more than a bucket can hold would be refused for ever.
    const auto payable = [](const Allowance& allowance, double amount, const std::string& path) {
        for (const auto& [owner, rate] : allowance.rates) {
            if (amount > rate.most)
                fail(path, fmt::format("is more than the {} of {} can hold ({})", kOwners[static_cast<int>(owner)].name,
                                       allowance.name, shownNumber(rate.most)));
        }
        return amount;
    };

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
            if (allowance.rates.contains(Owner::Seat)) fail(costPath, "is a relay seat's");
            if (allowance.rates.contains(Owner::Team) && cost != Json("byTeam"))
                fail(costPath, "is a team's, so must be \"byTeam\"");
            // Only a request that is answered later can wait for its turn.
            if (allowance.turnSeconds > 0 && cost != Json("afterChecks"))
                fail(costPath, "takes turns, so must be \"afterChecks\"");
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
                group.costs.push_back({name, When::Before, payable(allowance, positive(cost, costPath), costPath)});
            }
        }
        // A kind that costs nothing is a way to starve the others.
        if (group.costs.empty()) fail(path + ".costs", "names nothing: every kind costs something");
        table.requests.push_back(std::move(group));
    }

    const auto readOperations = [&](std::string_view key, std::initializer_list<std::string_view> operations,
                                    Owner owner, auto& into) {
        const std::string path = root + "." + std::string(key);
        const Json& json = member(admission, key, root);
        requireKnownKeys(json, operations, path);
        for (const auto& [operation, costs] : json.members()) {
            for (const auto& [name, cost] : costs.members()) {
                const std::string costPath = path + "." + operation + "." + name;
                const Allowance& allowance = known(name, costPath);
                if (allowance.rates.size() != 1 || !allowance.rates.contains(owner))
                    fail(costPath, fmt::format("must be an allowance of {} alone", kOwners[int(owner)].name));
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
    if (table.connections["connect"].size() != 1) fail(root + ".connections.connect", "must name one allowance");
    if (table.connections["connect"][0].perByte > 0) fail(root + ".connections.connect", "has no size");

    const Json& limits = member(admission, "limits", root);
    if (!limits.isObject()) fail(root + ".limits", "must be an object");
    for (const auto& [name, json] : limits.members()) {
        if (json.isNull()) continue;
        const std::string path = root + ".limits." + name;
        requireKnownKeys(json, {"most", "protects"}, path);
        Limit limit{positive(member(json, "most", path), path + ".most"), member(json, "protects", path).asString()};
        if (limit.protects.empty()) fail(path + ".protects", "is empty");
        table.limits[name] = std::move(limit);
    }
    return table;
}

const AdmissionTable::Allowance& AdmissionTable::allowance(const std::string& name) const {
    const auto found = std::ranges::find(allowances, name, &Allowance::name);
    if (found == allowances.end()) throw std::logic_error("no allowance " + name);
    return *found;
}

const AdmissionTable::Group* AdmissionTable::groupOf(const std::string& kind) const {
    for (const Group& group : requests) {
        if (std::ranges::count(group.kinds, kind) > 0) return &group;
    }
    return nullptr;
}

Admission::Admission(AdmissionTable table) : table_(std::move(table)) {
    for (const AdmissionTable::Allowance& allowance : table_.allowances) {
        auto& buckets = buckets_[allowance.name];
        for (const auto& [owner, rate] : allowance.rates) buckets.push_back({owner, TokenBuckets(rate)});
    }
    for (const AdmissionTable::Group& group : table_.requests) {
        for (const std::string& kind : group.kinds) groups_[kind] = &group;
    }
}

std::vector<std::pair<TokenBuckets*, std::string>> Admission::bucketsOf(const std::string& allowance,
                                                                        const Session& session,
                                                                        const std::string* account) {
    std::vector<std::pair<TokenBuckets*, std::string>> found;
    const bool hasAddress = !session.address.empty();
    if (!hasAddress && table_.allowance(allowance).overTheNetworkOnly) return found;
    const std::string& owner = account ? *account : session.account;
    for (Buckets& buckets : buckets_.at(allowance)) {
        switch (buckets.owner) {
            case Owner::Account:
                if (!owner.empty()) found.emplace_back(&buckets.buckets, owner);
                break;
            case Owner::Block:
                if (hasAddress) found.emplace_back(&buckets.buckets, session.block);
                break;
            case Owner::Network:
                if (hasAddress) found.emplace_back(&buckets.buckets, session.network);
                break;
            case Owner::Everyone:
                if (hasAddress) found.emplace_back(&buckets.buckets, "");
                break;
            case Owner::Seat: break;  // the transport's
            case Owner::Team: break;  // the script's, by `spendForTeam`
        }
    }
    return found;
}

void Admission::spend(const std::string& kind, const std::vector<const AdmissionTable::Cost*>& costs,
                      const Session& session, std::int64_t now, bool allButShared, std::size_t requestBytes,
                      const std::string* account) {
    const double at = seconds(now);
    double longest = 0;
    const AdmissionTable::Allowance* refusing = nullptr;
    std::vector<std::pair<TokenBucket*, double>> spending;
    for (const AdmissionTable::Cost* cost : costs) {
        // What is charged afterwards is not known yet: the bucket must only not be overdrawn.
        const bool afterwards =
            cost->when == AdmissionTable::When::Answer || cost->when == AdmissionTable::When::ToOthers;
        const double amount = afterwards                                         ? 0
                              : cost->when == AdmissionTable::When::RequestBytes ? cost->amount * double(requestBytes)
                                                                                 : cost->amount;
        const bool inTurns = allButShared && table_.allowance(cost->allowance).turnSeconds > 0;
        for (const auto& [buckets, key] : bucketsOf(cost->allowance, session, account)) {
            if (inTurns && key.empty()) continue;  // the bucket of all addresses
            const double wait = buckets->wait(key, amount, at);
            if (wait > longest || (wait > 0 && !refusing)) {
                longest = std::max(longest, wait);
                refusing = &table_.allowance(cost->allowance);
            }
            if (amount > 0) spending.emplace_back(&buckets->of(key, at), amount);
        }
    }
    if (refusing) refuse(kind, *refusing, longest);
    if (allButShared) return;
    for (const auto& [bucket, amount] : spending) bucket->spend(amount, at);
}

void Admission::refuse(const std::string& kind, const AdmissionTable::Allowance& allowance, double seconds) const {
    const auto retry = std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(seconds)), 1);
    Json body = Json::object({{"retryAfterSeconds", retry}});
    if (!allowance.refusalSubject.empty())
        throw Refusal{allowance.refusalSubject, allowance.refusalWord, std::move(body)};
    throw Refusal{kind, "TOO_MANY", std::move(body)};
}

const AdmissionTable::Allowance& Admission::allowanceNamed(const std::string& name) const {
    const auto found = std::ranges::find(table_.allowances, name, &AdmissionTable::Allowance::name);
    if (found == table_.allowances.end())
        throw std::runtime_error(fmt::format("The setting admission.allowances.{} is missing", name));
    return *found;
}

double Admission::limit(const std::string& name) const {
    const auto found = table_.limits.find(name);
    if (found == table_.limits.end())
        throw std::runtime_error(fmt::format("The setting admission.limits.{} is missing", name));
    limitsRead_.insert(name);
    return found->second.most;
}

int Admission::count(const std::string& name) const {
    const double most = limit(name);
    if (most != std::floor(most) || most > INT32_MAX)
        throw std::runtime_error(fmt::format("The setting admission.limits.{}.most must be a whole number", name));
    return static_cast<int>(most);
}

void Admission::requireEveryLimitRead() const {
    for (const auto& [name, limit] : table_.limits) {
        if (!limitsRead_.contains(name))
            throw std::runtime_error(fmt::format("The setting admission.limits.{} is unknown", name));
    }
}

bool Admission::spendsRequestBytes(const std::string& kind) const {
    const auto group = groups_.find(kind);
    return group != groups_.end() && std::ranges::any_of(group->second->costs, [](const AdmissionTable::Cost& cost) {
               return cost.when == AdmissionTable::When::RequestBytes;
           });
}

bool Admission::spendsAnything(const std::string& kind, const Session& session) {
    const auto group = groups_.find(kind);
    if (group == groups_.end()) return false;
    return std::ranges::any_of(group->second->costs, [&](const AdmissionTable::Cost& cost) {
        return !bucketsOf(cost.allowance, session).empty();
    });
}

void Admission::admit(const std::string& kind, const Session& session, std::int64_t now, std::size_t requestBytes) {
    const auto group = groups_.find(kind);
    if (group == groups_.end()) return;
    std::vector<const AdmissionTable::Cost*> costs;
    for (const AdmissionTable::Cost& cost : group->second->costs) {
        if (cost.when != AdmissionTable::When::AfterChecks && cost.when != AdmissionTable::When::Check &&
            cost.when != AdmissionTable::When::ByTeam)
            costs.push_back(&cost);
    }
    spend(kind, costs, session, now, false, requestBytes);
}

void Admission::spendCheck(const std::string& kind, const Session& session, const std::string& userName,
                           std::int64_t now) {
    const auto group = groups_.find(kind);
    if (group == groups_.end()) return;
    std::vector<const AdmissionTable::Cost*> costs;
    for (const AdmissionTable::Cost& cost : group->second->costs) {
        if (cost.when == AdmissionTable::When::Check) costs.push_back(&cost);
    }
    spend(kind, costs, session, now, false, 0, &userName);
}

void Admission::spendForTeam(const std::string& kind, const std::string& team, std::int64_t now) {
    const auto group = groups_.find(kind);
    if (group == groups_.end()) return;
    const double at = seconds(now);
    std::vector<std::pair<TokenBucket*, double>> spending;
    for (const AdmissionTable::Cost& cost : group->second->costs) {
        if (cost.when != AdmissionTable::When::ByTeam) continue;
        for (Buckets& buckets : buckets_.at(cost.allowance)) {
            if (const double wait = buckets.buckets.wait(team, cost.amount, at); wait > 0)
                refuse(kind, table_.allowance(cost.allowance), wait);
            spending.emplace_back(&buckets.buckets.of(team, at), cost.amount);
        }
    }
    for (const auto& [bucket, amount] : spending) bucket->spend(amount, at);
}

std::vector<const AdmissionTable::Cost*> Admission::checkedCosts(const std::string& kind) const {
    std::vector<const AdmissionTable::Cost*> costs;
    const auto group = groups_.find(kind);
    if (group == groups_.end()) return costs;
    for (const AdmissionTable::Cost& cost : group->second->costs) {
        if (cost.when == AdmissionTable::When::AfterChecks) costs.push_back(&cost);
    }
    return costs;
}

const AdmissionTable::Cost* Admission::turnCost(const std::string& kind, const Session* session) const {
    // Inside the game's own process there is no bucket of all addresses to wait for.
    if (session && session->address.empty()) return nullptr;
    for (const AdmissionTable::Cost* cost : checkedCosts(kind)) {
        if (table_.allowance(cost->allowance).turnSeconds > 0) return cost;
    }
    return nullptr;
}

bool Admission::spendChecked(const std::string& kind, const Session& session, std::int64_t now) {
    const AdmissionTable::Cost* turn = turnCost(kind, &session);
    if (!turn) {
        spend(kind, checkedCosts(kind), session, now);
        return true;
    }
    spend(kind, checkedCosts(kind), session, now, true);
    // No turn can come in its time: it is told at once how long to wait.
    const AdmissionTable::Allowance& allowance = table_.allowance(turn->allowance);
    if (const double wait = sharedWait(*turn, now); wait > allowance.turnSeconds) refuse(kind, allowance, wait);
    return false;
}

double Admission::sharedWait(const AdmissionTable::Cost& turn, std::int64_t now) const {
    for (const Buckets& buckets : buckets_.at(turn.allowance)) {
        if (buckets.owner == Owner::Everyone) return buckets.buckets.wait("", turn.amount, seconds(now));
    }
    return 0;
}

bool Admission::turnReady(const std::string& kind, std::int64_t now) const {
    const AdmissionTable::Cost* turn = turnCost(kind, nullptr);
    return !turn || sharedWait(*turn, now) == 0;
}

Admission::Standing Admission::turnStanding(const std::string& kind, const std::string& block,
                                            const std::string& network, std::int64_t now) const {
    Standing standing;
    const AdmissionTable::Cost* turn = turnCost(kind, nullptr);
    if (!turn) return standing;
    for (const Buckets& buckets : buckets_.at(turn->allowance)) {
        if (buckets.owner == Owner::Block) standing.block = buckets.buckets.left(block, seconds(now));
        if (buckets.owner == Owner::Network) standing.network = buckets.buckets.left(network, seconds(now));
    }
    return standing;
}

void Admission::spendTurn(const std::string& kind, const Session& session, std::int64_t now) {
    spend(kind, checkedCosts(kind), session, now);
}

std::int64_t Admission::turnMilliseconds(const std::string& kind) const {
    const AdmissionTable::Cost* turn = turnCost(kind, nullptr);
    return turn ? std::llround(table_.allowance(turn->allowance).turnSeconds * 1000) : 0;
}

void Admission::refuseTurn(const std::string& kind, std::int64_t now) const {
    const AdmissionTable::Cost* turn = turnCost(kind, nullptr);
    refuse(kind, table_.allowance(turn->allowance), sharedWait(*turn, now));
}

void Admission::refuseSecondTurn(const std::string& kind) const {
    const AdmissionTable::Allowance& allowance = table_.allowance(turnCost(kind, nullptr)->allowance);
    refuse(kind, allowance, allowance.turnSeconds);
}

void Admission::chargeAnswer(const std::string& kind, const Session& session, std::size_t bytes, std::int64_t now) {
    const auto group = groups_.find(kind);
    if (group == groups_.end()) return;
    for (const AdmissionTable::Cost& cost : group->second->costs) {
        if (cost.when == AdmissionTable::When::Answer)
            charge(session, cost.allowance, cost.amount * static_cast<double>(bytes), now);
    }
}

void Admission::chargeToOthers(const std::string& kind, const Session& session, int messages, std::int64_t now) {
    const auto group = groups_.find(kind);
    if (group == groups_.end()) return;
    for (const AdmissionTable::Cost& cost : group->second->costs) {
        if (cost.when == AdmissionTable::When::ToOthers) charge(session, cost.allowance, cost.amount * messages, now);
    }
}

void Admission::charge(const Session& session, const std::string& allowance, double amount, std::int64_t now) {
    for (const auto& [buckets, key] : bucketsOf(allowance, session)) {
        buckets->of(key, seconds(now)).charge(amount, seconds(now));
    }
}

void Admission::chargeAccount(const std::string& account, const std::string& allowance, double amount,
                              std::int64_t now) {
    for (Buckets& buckets : buckets_.at(allowance)) {
        if (buckets.owner == Owner::Account) buckets.buckets.of(account, seconds(now)).charge(amount, seconds(now));
    }
}

void Admission::fill(LinkLimits& limits) const {
    limits.networks = table_.networks;
    const AdmissionTable::OperationCost& connect = table_.connections.at("connect").at(0);
    const Rate perBlock = table_.allowance(connect.allowance).rates.at(Owner::Block);
    // A connection that costs more than one is as one in a bucket that is smaller by as much.
    limits.newLinks = {perBlock.most / connect.each, perBlock.perSecond / connect.each};

    limits.seatBudgets.clear();
    for (const AdmissionTable::Allowance& allowance : table_.allowances) {
        if (!allowance.rates.contains(Owner::Seat)) continue;
        LinkLimits::SeatBudget budget{.rate = allowance.rates.at(Owner::Seat)};
        const auto costOf = [&](const std::string& operation) -> AdmissionTable::OperationCost {
            const auto found = table_.relay.find(operation);
            if (found == table_.relay.end()) return {};
            const auto cost =
                std::ranges::find(found->second, allowance.name, &AdmissionTable::OperationCost::allowance);
            return cost == found->second.end() ? AdmissionTable::OperationCost{} : *cost;
        };
        const AdmissionTable::OperationCost packet = costOf("packet");
        budget.perPacket = packet.each;
        budget.perByte = packet.perByte;
        budget.perByteSentToOthers = costOf("sentToOthers").perByte;
        limits.seatBudgets.push_back(budget);
    }
}

std::string describeAdmission(const AdmissionTable& table) {
    std::string text = fmt::format(
        "A network is the first {} bits of an IPv4 address and the first {} of an IPv6 one.\n\n"
        "| Allowance | Counts | Whose, and how many | Protects |\n|---|---|---|---|\n",
        table.networks.ipv4, table.networks.ipv6);
    for (const AdmissionTable::Allowance& allowance : table.allowances) {
        std::vector<std::string> whose;
        for (const auto& [owner, shown] : allowance.shownRates) {
            whose.push_back(fmt::format("{}: {}", kOwners[static_cast<int>(owner)].shown, shown));
            if (owner == Owner::Everyone && allowance.turnSeconds > 0)
                whose.back() += fmt::format(
                    ", taken in turns by network and, within one, by address block, the one that has been served "
                    "least lately first, each waiting {} s at most",
                    shownNumber(allowance.turnSeconds));
        }
        std::string refusal = allowance.refusalSubject.empty()
                                  ? std::string()
                                  : fmt::format(" (refused with `{}`)", allowance.refusalWord);
        if (allowance.overTheNetworkOnly) refusal += "; links over the network only";
        text += fmt::format("| `{}` | {} | {}{} | {} |\n", allowance.name,
                            allowance.unit.empty() ? "requests" : allowance.unit, fmt::join(whose, "; "), refusal,
                            allowance.protects);
    }

    text += "\n| Requests | What each costs |\n|---|---|\n";
    const auto costText = [](const AdmissionTable::Cost& cost) {
        switch (cost.when) {
            case AdmissionTable::When::Answer: return fmt::format("`{}`: the bytes of its answer", cost.allowance);
            case AdmissionTable::When::RequestBytes: return fmt::format("`{}`: its own bytes", cost.allowance);
            case AdmissionTable::When::Check:
                return fmt::format("`{}`: one for each password check, by the account checked", cost.allowance);
            case AdmissionTable::When::ToOthers:
                return fmt::format("`{}`: each message that it makes the server send to other players", cost.allowance);
            case AdmissionTable::When::AfterChecks:
                return fmt::format("`{}`: one, once the checks that cost nothing have passed", cost.allowance);
            case AdmissionTable::When::ByTeam:
                return fmt::format("`{}`: one, from the bucket of the team that it speaks to", cost.allowance);
            case AdmissionTable::When::Before: break;
        }
        return fmt::format("`{}`: {}", cost.allowance, shownNumber(cost.amount));
    };
    for (const AdmissionTable::Group& group : table.requests) {
        std::vector<std::string> kinds, costs;
        for (const std::string& kind : group.kinds) kinds.push_back(fmt::format("`{}`", kind));
        for (const AdmissionTable::Cost& cost : group.costs) costs.push_back(costText(cost));
        text += fmt::format("| {} | {} |\n", fmt::join(kinds, ", "),
                            costs.empty() ? "nothing" : fmt::format("{}", fmt::join(costs, "; ")));
    }
    const auto operations = [&](const char* what, const auto& entries) {
        for (const auto& [operation, costs] : entries) {
            std::vector<std::string> shown;
            for (const AdmissionTable::OperationCost& cost : costs) {
                shown.push_back(cost.perByte > 0 ? fmt::format("`{}`: its bytes", cost.allowance)
                                                 : fmt::format("`{}`: {}", cost.allowance, shownNumber(cost.each)));
            }
            text += fmt::format("| {} `{}` | {} |\n", what, operation, fmt::join(shown, "; "));
        }
    };
    operations("relay", table.relay);
    operations("link", table.connections);

    text += "\n| Limit | Most | Protects |\n|---|---|---|\n";
    for (const auto& [name, limit] : table.limits)
        text += fmt::format("| `{}` | {} | {} |\n", name, shownNumber(limit.most), limit.protects);
    return text;
}

}  // namespace hw::server
