/*
 * Decides whether a request may go on, by token buckets that each belong to an account, an address
 * block, a network, everyone, a seat or a team. A table of settings gives the allowances with
 * their rates and, for each group of request kinds, what is spent from them and when. Costs known
 * beforehand are first held against their buckets and paid only if all of them can bear it,
 * otherwise a Refusal with a waiting time is thrown. Costs known only afterwards, such as the
 * bytes of an answer, are charged without a refusal, and the debt holds up later requests. Some
 * kinds wait their turn for a bucket that all addresses share: they are checked first and pay when
 * the turn comes.
 */
#include "server/admission.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "server/refusal.hpp"
#include "server/sessions.hpp"

namespace hw::server {
namespace {

// The clock counts milliseconds while waits and rates are in seconds: 2500 becomes 2.5, with the
// fraction kept.
double seconds(std::int64_t milliseconds) {
    return static_cast<double>(milliseconds) / 1000;
}

}  // namespace

// Makes one set of buckets for each owner that an allowance has a rate for, so that one cost can
// draw on several at once, such as the account's and its block's. `groups_` points into `table_`,
// whose request groups must therefore stay in place and unchanged from here on. A kind that stands
// in two groups follows the later one.
Admission::Admission(AdmissionTable table) : table_(std::move(table)) {
    for (const AdmissionTable::Allowance& allowance : table_.allowances) {
        auto& buckets = buckets_[allowance.name];
        for (const auto& [owner, rate] : allowance.rates) buckets.push_back({owner, TokenBuckets(rate)});
    }
    for (const AdmissionTable::Group& group : table_.requests) {
        for (const std::string& kind : group.kinds) groups_[kind] = &group;
    }
}

// Finds the buckets that an allowance draws on for this session, each with the key of its owner.
// An owner that the session lacks is left out, so the result may be empty and the cost then falls
// on nobody: before a login there is no account, and without an address no block, network or
// shared bucket. `account` replaces the session's own account as the key, and nothing else. An
// allowance that is not in the table throws.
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

// Works in two passes, so that a refusal leaves every bucket as it was: the first asks each bucket
// how long it would have to wait, the second pays. The longest wait decides which allowance words
// the refusal. With waits of 2 and 7 seconds the client is told 7, since coming back after 2 would
// only be refused again. With `allButShared` it is a check alone, which skips the shared bucket of
// an allowance with turns and pays nothing.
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
        // A cost by request size is a price for each byte: 0.01 for a request of 2000 bytes comes
        // to 20.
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
            // Kept until the second pass, so a reference from `of` has to outlive the later calls
            // of `of` for other keys.
            if (amount > 0) spending.emplace_back(&buckets->of(key, at), amount);
        }
    }
    if (refusing) refuse(kind, *refusing, longest);
    // The caller pays later through `spendTurn`, which covers these same costs; paying here too
    // would take them twice.
    if (allButShared) return;
    for (const auto& [bucket, amount] : spending) bucket->spend(amount, at);
}

// Never returns. The wait is rounded up to whole seconds and is at least 1, so that a client that
// obeys it does not come back too early: 2.1 becomes 3, and 0 becomes 1. An allowance without a
// subject of its own is refused under the name of the request.
void Admission::refuse(const std::string& kind, const AdmissionTable::Allowance& allowance, double seconds) const {
    const auto retry = std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(seconds)), 1);
    Json body = Json::object({{"retryAfterSeconds", retry}});
    if (!allowance.refusalSubject.empty())
        throw Refusal{allowance.refusalSubject, allowance.refusalWord, std::move(body)};
    throw Refusal{kind, "TOO_MANY", std::move(body)};
}

// Names the full path of the setting in its error, so that an operator can find what the table
// lacks.
const AdmissionTable::Allowance& Admission::allowanceNamed(const std::string& name) const {
    const auto found = std::ranges::find(table_.allowances, name, &AdmissionTable::Allowance::name);
    if (found == table_.allowances.end())
        throw std::runtime_error(fmt::format("The setting admission.allowances.{} is missing", name));
    return *found;
}

// Notes each name that is asked for, which `requireEveryLimitRead` relies on: a limit must be read
// through here, or by way of `count`, to pass as known.
double Admission::limit(const std::string& name) const {
    const auto found = table_.limits.find(name);
    if (found == table_.limits.end())
        throw std::runtime_error(fmt::format("The setting admission.limits.{} is missing", name));
    limitsRead_.insert(name);
    return found->second.most;
}

// For limits that count things: 8 passes, while 2.5 or a number beyond the range of a 32-bit
// integer is an error in the settings rather than being cut to fit.
int Admission::count(const std::string& name) const {
    const double most = limit(name);
    if (most != std::floor(most) || most > INT32_MAX)
        throw std::runtime_error(fmt::format("The setting admission.limits.{}.most must be a whole number", name));
    return static_cast<int>(most);
}

// Finds misspelt settings, as a limit that nobody has asked for is taken for unknown. It must run
// after all the code that reads limits has done so, or it would throw for a good one.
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

// A kind may have costs and still spend nothing here, when the session has none of the owners
// whose buckets they draw on.
bool Admission::spendsAnything(const std::string& kind, const Session& session) {
    const auto group = groups_.find(kind);
    if (group == groups_.end()) return false;
    return std::ranges::any_of(group->second->costs, [&](const AdmissionTable::Cost& cost) {
        return !bucketsOf(cost.allowance, session).empty();
    });
}

bool Admission::paysForMessages(const Session& session) {
    return !bucketsOf(kRequests, session).empty();
}

// Takes the price of a message from the allowance that all messages share: 1, unless the kind's
// group sets another to be paid before. As in `spend`, all its buckets are asked before any pays.
// `admit` leaves this allowance out, counting on this call to have come first.
void Admission::payForMessage(const std::string& kind, const Session& session, std::int64_t now) {
    double amount = 1;
    if (const auto group = groups_.find(kind); group != groups_.end()) {
        for (const AdmissionTable::Cost& cost : group->second->costs) {
            if (cost.allowance == kRequests && cost.when == AdmissionTable::When::Before) amount = cost.amount;
        }
    }
    const double at = seconds(now);
    const auto buckets = bucketsOf(kRequests, session);
    double wait = 0;
    for (const auto& [owners, key] : buckets) wait = std::max(wait, owners->wait(key, amount, at));
    if (wait <= 0) {
        for (const auto& [owners, key] : buckets) owners->of(key, at).spend(amount, at);
        return;
    }
    // What it could not pay is owed by its own bucket alone, its account's or before the login its address block's,
    // so that one who goes on asking does not shut the others of its address out.
    bool ends = false;
    // If the allowance keeps no bucket for this owner, the loop finds no match: nothing is owed
    // and the link stays open.
    const std::string& own = session.account.empty() ? session.block : session.account;
    for (const auto& [owners, key] : buckets) {
        if (key != own) continue;
        TokenBucket& bucket = owners->of(key, at);
        bucket.charge(amount, at);
        // The link ends once the debt is as large as the full bucket: with a `most` of 20, at -20
        // or below. Until then the sender is only refused.
        ends = bucket.left(at) <= -owners->rate().most;
        break;
    }
    // A message that names nothing served is refused as a request.
    const std::string subject = kind.empty() ? std::string("request") : kind;
    // `refuse` builds the refusal and throws it, so the mark is added on the way out. Catching by
    // reference and throwing again with a bare `throw` passes on the same, marked object.
    try {
        refuse(subject, table_.allowance(kRequests), wait);
    } catch (Refusal& refusal) {
        refusal.endsLink = ends;
        throw;
    }
}

// Takes the costs that are due before the work starts. Those of the answer and of messages to
// others are included although their size is unknown: they count as 0, which still refuses a
// session whose earlier charges left it in debt. A kind without a group passes freely.
void Admission::admit(const std::string& kind, const Session& session, std::int64_t now, std::size_t requestBytes) {
    const auto group = groups_.find(kind);
    if (group == groups_.end()) return;
    std::vector<const AdmissionTable::Cost*> costs;
    for (const AdmissionTable::Cost& cost : group->second->costs) {
        // What every message pays has been paid.
        if (cost.when != AdmissionTable::When::AfterChecks && cost.when != AdmissionTable::When::Check &&
            cost.when != AdmissionTable::When::ByTeam && cost.allowance != kRequests)
            costs.push_back(&cost);
    }
    spend(kind, costs, session, now, false, requestBytes);
}

// The given name serves as the key of the account's bucket, because at a login the session has no
// account yet. It need not be a bare name: the caller adds " at home" or " elsewhere", which gives
// one account two separate buckets. Block and network still come from the session.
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

// Uses the team as the key in every bucket of the allowance and needs no session, which is why
// `bucketsOf` passes over team buckets. All waits are looked at before anything is paid, so a
// refusal costs the team nothing.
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

// A kind waits its turn if one of its costs after the checks draws on an allowance with
// `turnSeconds`; the first such cost counts. Without a session the question is about the kind in
// general.
const AdmissionTable::Cost* Admission::turnCost(const std::string& kind, const Session* session) const {
    // Inside the game's own process there is no bucket of all addresses to wait for.
    if (session && session->address.empty()) return nullptr;
    for (const AdmissionTable::Cost* cost : checkedCosts(kind)) {
        if (table_.allowance(cost->allowance).turnSeconds > 0) return cost;
    }
    return nullptr;
}

// True means that all is paid and the work may start. False means that nothing is paid yet and the
// request must wait for its turn, even if the shared bucket has room at this moment. With
// `turnSeconds` at 30, a shared wait of 12 seconds gives false, while one of 45 is refused at
// once. The sender's own buckets are checked in either case, so one who has used up its share
// never joins the wait.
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

// Only looks and takes nothing. An allowance without a shared bucket has no wait.
double Admission::sharedWait(const AdmissionTable::Cost& turn, std::int64_t now) const {
    for (const Buckets& buckets : buckets_.at(turn.allowance)) {
        if (buckets.owner == Owner::Everyone) return buckets.buckets.wait("", turn.amount, seconds(now));
    }
    return 0;
}

// A kind that knows no turns is ready at any time.
bool Admission::turnReady(const std::string& kind, std::int64_t now) const {
    const AdmissionTable::Cost* turn = turnCost(kind, nullptr);
    return !turn || sharedWait(*turn, now) == 0;
}

// Tells how much the block and the network have left in the allowance that the turn draws on. A
// part without a bucket, or a kind without turns, keeps the default value.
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

// Checks all buckets again, the shared one included, before it pays: others may have drawn on them
// since `spendChecked`, so this can still refuse.
void Admission::spendTurn(const std::string& kind, const Session& session, std::int64_t now) {
    spend(kind, checkedCosts(kind), session, now);
}

// Gives 0 for a kind without turns, and 2500 for a `turnSeconds` of 2.5.
std::int64_t Admission::turnMilliseconds(const std::string& kind) const {
    const AdmissionTable::Cost* turn = turnCost(kind, nullptr);
    return turn ? std::llround(table_.allowance(turn->allowance).turnSeconds * 1000) : 0;
}

// Expects a kind that has turns, as does `refuseSecondTurn`. The wait is measured anew at `now`,
// and if the bucket has filled meanwhile the client is still told 1 second.
void Admission::refuseTurn(const std::string& kind, std::int64_t now) const {
    const AdmissionTable::Cost* turn = turnCost(kind, nullptr);
    refuse(kind, table_.allowance(turn->allowance), sharedWait(*turn, now));
}

// Names the whole length of a turn as the wait, whatever the shared bucket holds.
void Admission::refuseSecondTurn(const std::string& kind) const {
    const AdmissionTable::Allowance& allowance = table_.allowance(turnCost(kind, nullptr)->allowance);
    refuse(kind, allowance, allowance.turnSeconds);
}

// Comes after the work, when the size is known, so it refuses nothing: the debt is met by the next
// `admit` that has a cost in this allowance.
void Admission::chargeAnswer(const std::string& kind, const Session& session, std::size_t bytes, std::int64_t now) {
    const auto group = groups_.find(kind);
    if (group == groups_.end()) return;
    for (const AdmissionTable::Cost& cost : group->second->costs) {
        if (cost.when == AdmissionTable::When::Answer)
            charge(session, cost.allowance, cost.amount * static_cast<double>(bytes), now);
    }
}

// The price is for each message: 0.5 for 8 messages charges 4.
void Admission::chargeToOthers(const std::string& kind, const Session& session, int messages, std::int64_t now) {
    const auto group = groups_.find(kind);
    if (group == groups_.end()) return;
    for (const AdmissionTable::Cost& cost : group->second->costs) {
        if (cost.when == AdmissionTable::When::ToOthers) charge(session, cost.allowance, cost.amount * messages, now);
    }
}

// Looks the buckets up as the session stands now, so what a login's answer costs can fall on the
// account that it has just taken.
void Admission::charge(const Session& session, const std::string& allowance, double amount, std::int64_t now) {
    for (const auto& [buckets, key] : bucketsOf(allowance, session)) {
        buckets->of(key, seconds(now)).charge(amount, seconds(now));
    }
}

// For an account whose session is gone, as when its friends are told that it left. With no address
// at hand, only account buckets are charged.
void Admission::chargeAccount(const std::string& account, const std::string& allowance, double amount,
                              std::int64_t now) {
    for (Buckets& buckets : buckets_.at(allowance)) {
        if (buckets.owner == Owner::Account) buckets.buckets.of(account, seconds(now)).charge(amount, seconds(now));
    }
}

// Hands the transport its share of the table, since it keeps the budgets of links and seats
// itself. The settings must hold a first cost for "connect" whose allowance has a rate by block,
// or this throws.
void Admission::fill(LinkLimits& limits) const {
    limits.networks = table_.networks;
    const AdmissionTable::OperationCost& connect = table_.connections.at("connect").at(0);
    const Rate perBlock = table_.allowance(connect.allowance).rates.at(Owner::Block);
    // A connection that costs more than one is as one in a bucket that is smaller by as much.
    limits.newLinks = {perBlock.most / connect.each, perBlock.perSecond / connect.each};

    // Emptied first, so that filling the same limits again replaces the budgets instead of adding
    // to them.
    limits.seatBudgets.clear();
    for (const AdmissionTable::Allowance& allowance : table_.allowances) {
        if (!allowance.rates.contains(Owner::Seat)) continue;
        LinkLimits::SeatBudget budget{.rate = allowance.rates.at(Owner::Seat)};
        // An operation that is missing, or that has no cost in this allowance, yields a default
        // cost instead of an error, so the settings need to list only what is charged.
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

}  // namespace hw::server
