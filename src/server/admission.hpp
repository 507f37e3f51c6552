#pragma once

// The admission table: for every request kind and every operation of the links, what it costs and whose allowances it
// spends, read from the "admission" entry of data/server/settings.json, which is the one source of its numbers.
//
//   "networks": {"ipv4Bits": 24, "ipv6Bits": 48}
//       How many leading bits of an address name its network, here and for the links (see `addressNetwork`).
//   "allowances": {"friendRequests": {"account": {"most": 10, "perHour": 30}, "block": {...}, "protects": "..."}}
//       Each allowance is a token bucket for each of its owners: "account" (the logged-in account), "block" (the
//       address block: an IPv6 address by its first 64 bits, an IPv4 one whole), "network" (the leading bits that
//       "networks" names), "everyone" (one bucket for all addresses), "seat" (one relay link) and "team" (one world
//       team, whatever its members send it, spent by the script as "byTeam" below). An owner that needs an address is
//       skipped inside the game's own process, which has none, and so is every owner of an allowance that says
//       "overTheNetworkOnly": true. "refusal" may name the error of a refusal; it is {kind: "TOO_MANY"} otherwise,
//       always with "retryAfterSeconds". A rate fills "perSecond", "perMinute", "perHour" or "perDay".
//       "secondsToWaitForTurn" hands the "everyone" bucket out in turns by network, and by address block within
//       one: see `Admission::spendChecked`.
//   "requests": [{"kinds": ["friendRequest"], "costs": {"friendRequests": 1}}, ...]
//       A request kind ("findMatch") or an event's key ("GPI"). Every script has exactly one entry, which costs
//       something, or the server does not start. A cost is a number, spent by the dispatcher before any work and
//       refused if the bucket lacks it (a number above an owner's "most" could never be paid, and stops the start);
//       "request", the bytes of the request, spent in the same way;
//       "answer", the bytes of the answer, charged once it is made (the next request waits while the bucket is
//       overdrawn); "toOthers", one for each message that the request made the server send to other players, charged
//       in the same way; or "afterChecks", one, spent by the script itself once the checks that cost nothing have
//       passed (a name that is taken costs no registration); or "check", one for each password check, spent by the
//       script before the check from the buckets of the account whose password it checks (`Admission::spendCheck`);
//       or "byTeam", one, spent by the script from the bucket of the team that the request speaks to
//       (`Admission::spendForTeam`), so that many members together send no more than one team's share.
//   "limits": {"heldMessagesOfALink": {"most": 1024, "protects": "..."}}
//       The other numbers that bound what peers may make the server hold or do, read by name in code
//       (`Admission::limit`): a name that code reads and the table lacks, or one that the table has and no code reads,
//       stops the start.
//   "relay": {"packet": {...}, "sentToOthers": {...}} and "connections": {"connect": {...}}
//       What the transport charges a relay seat, by the packet (a number) and by the byte ("size"), and an address
//       block for each new connection; the server hands these to the transport as `LinkLimits`.
//
// To charge a sender for work that its request caused, call `Admission::charge(session, "allowance", amount, now)`
// from a script (through `request.context.admission`): it takes the amount whatever is left, and the sender's next
// request that spends the allowance waits until it is paid back. Code that names an allowance asks for it first with
// `Admission::allowanceNamed` as the server starts, so that a name the table lacks stops the start.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/json.hpp"
#include "platform/net/address.hpp"
#include "platform/net/link.hpp"
#include "platform/net/token_bucket.hpp"

namespace hw::server {

struct Session;

/// The allowance from which a player pays for what its requests, its relay link and its coming and going make the
/// server send to others, where code charges it rather than the table.
inline const std::string kPushesToOthers = "pushesToOthers";
/// The allowance that every message of a link pays before any other work, whatever becomes of it.
inline const std::string kRequests = "requests";

/// Whose bucket of an allowance a request spends.
enum class Owner { Account, Block, Network, Everyone, Seat, Team };

/// How the settings name each owner, and how the docs show it, in the order of `Owner`.
struct OwnerName {
    Owner owner;
    const char* key;
    const char* shown;
};
inline constexpr OwnerName kOwnerNames[] = {
    {Owner::Account, "account", "each account"}, {Owner::Block, "block", "each address block"},
    {Owner::Network, "network", "each network"}, {Owner::Everyone, "everyone", "all addresses together"},
    {Owner::Seat, "seat", "each relay seat"},    {Owner::Team, "team", "each world team"},
};

/// The admission table as the dispatcher reads it.
struct AdmissionTable {
    struct Allowance {
        std::string name;
        std::map<Owner, Rate> rates;
        /// The error of a refusal, {subject: word}; empty for {kind: "TOO_MANY"}.
        std::string refusalSubject, refusalWord;
        std::string unit;  ///< what it counts, for the docs
        std::string protects;
        /// Its buckets are spent only by links over the network, not inside the game's own process.
        bool overTheNetworkOnly = false;
        std::map<Owner, std::string> shownRates;  ///< as the settings give them, for the docs
        /// More than 0 when the bucket of all addresses is taken in turns: the longest that a request waits for one.
        double turnSeconds = 0;
    };
    enum class When { Before, RequestBytes, Answer, AfterChecks, ToOthers, Check, ByTeam };
    struct Cost {
        std::string allowance;
        When when = When::Before;
        double amount = 1;
    };
    /// A relay or connection operation's cost: so much each time, and so much for each byte.
    struct OperationCost {
        std::string allowance;
        double each = 0;
        double perByte = 0;
    };
    struct Group {
        std::vector<std::string> kinds;
        std::vector<Cost> costs;
    };
    /// A number that bounds what peers may make the server hold or do.
    struct Limit {
        double most = 0;
        std::string protects;
    };

    /// Throws `std::runtime_error` naming the setting that is missing, unknown, not more than 0, or a cost that an
    /// allowance can never pay.
    static AdmissionTable read(const Json& admission);

    const Allowance& allowance(const std::string& name) const;
    /// The group of a kind; null for a kind that has none.
    const Group* groupOf(const std::string& kind) const;

    NetworkBits networks;
    std::vector<Allowance> allowances;
    std::vector<Group> requests;
    std::map<std::string, std::vector<OperationCost>> relay;
    std::map<std::string, std::vector<OperationCost>> connections;
    std::map<std::string, Limit> limits;
};

/// The table's allowances, spent by requests as it says.
class Admission {
public:
    explicit Admission(AdmissionTable table);

    /// The allowance of this name, which code that spends it asks for as the server starts. Throws
    /// `std::runtime_error` naming the setting when the table has none.
    const AdmissionTable::Allowance& allowanceNamed(const std::string& name) const;
    /// The limit of this name. Throws `std::runtime_error` naming the setting when the table has none.
    double limit(const std::string& name) const;
    /// The same for a limit that counts things, which must be a whole number.
    int count(const std::string& name) const;
    /// Once every part of the server has read its limits: throws `std::runtime_error` naming a limit of the table
    /// that nothing has read, as a misspelt name would be.
    void requireEveryLimitRead() const;

    /// Whether the kind costs this session anything at all.
    bool spendsAnything(const std::string& kind, const Session& session);
    /// Whether the kind spends by the bytes of its request, which the caller then passes to `admit`.
    bool spendsRequestBytes(const std::string& kind) const;
    /// Whether the session's messages pay `kRequests`: only links over the network do.
    bool paysForMessages(const Session& session);
    /// Before any other work, for every message, refused or not: takes its kind's `kRequests` cost, or one for a
    /// message that names nothing served to the link (an unknown kind or event, or a request before the login), and
    /// refuses with `TOO_MANY` and "retryAfterSeconds" when that was more than was left. What it could not pay its
    /// own bucket (its account's, or before the login its address block's) owes all the same, so that a link that goes
    /// on asking when told to wait owes ever more: once it owes as much as the bucket holds at once, the refusal also
    /// ends the link.
    void payForMessage(const std::string& kind, const Session& session, std::int64_t now);
    /// Then: spends what else the kind costs up front, or refuses with `TOO_MANY` (or the allowance's own refusal)
    /// and "retryAfterSeconds", spending nothing more. Also refuses while an allowance that the kind charges
    /// afterwards is overdrawn.
    void admit(const std::string& kind, const Session& session, std::int64_t now, std::size_t requestBytes = 0);
    /// Before a password check: spends the kind's "check" costs from the buckets of the account whose password is
    /// checked (by its user name, whether it exists or not, so that the answer tells nothing) and of the session's
    /// address, or refuses as `admit` does.
    void spendCheck(const std::string& kind, const Session& session, const std::string& userName, std::int64_t now);
    /// Spends the kind's "afterChecks" costs, or refuses as `admit` does. Call it last, once every check that can
    /// fail has passed.
    ///
    /// Except where the bucket of all addresses is taken in turns: then it checks the session's own buckets, spending
    /// nothing, and returns false, and the caller hands the request its turn later. Whenever `turnReady`, the turn goes
    /// to the waiting network that has the most left of its own bucket of the allowance, that is the one that has been
    /// served least lately, and within it to the address block that has the most left of its own; `spendTurn` then
    /// spends all that this would have. A newcomer's network, which is full, goes first, so a crowd that asks as fast
    /// as it is answered, from however many fresh addresses of its networks, cannot take every token as it comes. A
    /// request that could not have a turn within the allowance's "secondsToWaitForTurn" however it waited is refused
    /// at once.
    bool spendChecked(const std::string& kind, const Session& session, std::int64_t now);
    /// Whether a waiting request of the kind may take its turn now.
    bool turnReady(const std::string& kind, std::int64_t now) const;
    /// Who goes first: the more its network's own allowance, and then its block's, has left, the sooner.
    struct Standing {
        double network = 0;
        double block = 0;
    };
    Standing turnStanding(const std::string& kind, const std::string& block, const std::string& network,
                          std::int64_t now) const;
    /// The turn has come: spends all that `spendChecked` would have, or refuses as it does.
    void spendTurn(const std::string& kind, const Session& session, std::int64_t now);
    /// How long the kind's requests wait for their turns at most, in milliseconds.
    std::int64_t turnMilliseconds(const std::string& kind) const;
    /// Refuses a request that has waited its time without a turn.
    [[noreturn]] void refuseTurn(const std::string& kind, std::int64_t now) const;
    /// Refuses a request from a block that already waits for a turn: a block waits once at a time.
    [[noreturn]] void refuseSecondTurn(const std::string& kind) const;
    /// Spends the kind's "byTeam" costs from the team's buckets, or refuses as `admit` does.
    void spendForTeam(const std::string& kind, const std::string& team, std::int64_t now);
    /// Charges the kind's "answer" costs with the answer's size.
    void chargeAnswer(const std::string& kind, const Session& session, std::size_t bytes, std::int64_t now);
    /// Charges the kind's "toOthers" costs with the messages that the request made the server send to other players.
    void chargeToOthers(const std::string& kind, const Session& session, int messages, std::int64_t now);
    /// Charges this sender: takes `amount` from each of its buckets of the allowance, whatever is left.
    void charge(const Session& session, const std::string& allowance, double amount, std::int64_t now);
    /// The same for an account that may have no session any more, as one gone offline whose leaving others are told.
    void chargeAccount(const std::string& account, const std::string& allowance, double amount, std::int64_t now);

    /// The transport's share: a relay seat's budgets and the new connections of an address block.
    void fill(LinkLimits& limits) const;
    const AdmissionTable& table() const { return table_; }

private:
    struct Buckets {
        Owner owner;
        TokenBuckets buckets;
    };
    /// The buckets of an allowance that stand for this session, with their keys.
    /// `account`, when given, stands for the session's own, as for a password check before the login.
    std::vector<std::pair<TokenBuckets*, std::string>> bucketsOf(const std::string& allowance, const Session& session,
                                                                 const std::string* account = nullptr);
    /// `allButShared`: only checks the rest, leaving out the bucket of all addresses of an allowance with turns.
    void spend(const std::string& kind, const std::vector<const AdmissionTable::Cost*>& costs, const Session& session,
               std::int64_t now, bool allButShared = false, std::size_t requestBytes = 0,
               const std::string* account = nullptr);
    std::vector<const AdmissionTable::Cost*> checkedCosts(const std::string& kind) const;
    /// The kind's cost whose allowance takes turns, if the session takes part in them.
    const AdmissionTable::Cost* turnCost(const std::string& kind, const Session* session) const;
    [[noreturn]] void refuse(const std::string& kind, const AdmissionTable::Allowance& allowance, double seconds) const;
    /// Seconds until the bucket of all addresses holds the turn's cost.
    double sharedWait(const AdmissionTable::Cost& turn, std::int64_t now) const;

    AdmissionTable table_;
    std::map<std::string, std::vector<Buckets>, std::less<>> buckets_;
    std::map<std::string, const AdmissionTable::Group*> groups_;
    mutable std::set<std::string> limitsRead_;
};

/// The admission table as docs/server.md shows it, in Markdown.
std::string describeAdmission(const AdmissionTable& table);

}  // namespace hw::server
