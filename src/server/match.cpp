#include "server/match.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "platform/net/relay_ops.hpp"
#include "platform/text/strings.hpp"
#include "server/rankings.hpp"
#include "server/request.hpp"
#include "server/secrets.hpp"

namespace hw::server {
namespace {

constexpr int kMatchIdBytes = 8;
constexpr int kTokenBytes = 24;
/// The pace of a hunt's deaths. The most that fall at once is a camp with its outriders and the elite that stands by
/// it, ten monsters within one blow's reach, and a hero then walks on to the next camp: alone, the fastest hero fills
/// the gauge in about 70 s, some 0.8 deaths a second. So at once a hunt counts at most a camp's deaths for each player
/// that has come to the relay, and then two a second for each, which a host's game that makes deaths up cannot outrun
/// and an honest one does not reach.
constexpr double kDeathsAtOnce = 10;
constexpr double kDeathsASecond = 2;
/// How much sooner than the host's game a peer's game may report a death: the peer that dealt the blow reports it
/// at once, and the host's game only once the blow has reached it.
constexpr std::int64_t kReportLeadMilliseconds = 1000;

/// Names the link that pays for as long as a packet is being handled.
struct Paying {
    Remote*& payer;
    ~Paying() { payer = nullptr; }
};

}  // namespace

Match::Match(Context& context, MatchKind kind, std::string group)
    : id(randomHex(kMatchIdBytes)),
      kind(kind),
      group(std::move(group)),
      context_(context),
      deathAllowance_(kDeathsAtOnce),
      allowanceAt_(context.now()) {}

Seat& Match::seat(int peer) {
    return *std::ranges::find(seats_, peer, &Seat::peer);
}

const Seat& Match::addSeat(const std::string& account) {
    // A player who is matched alone hosts and starts the monsters; every later one must be told how the hunt stands.
    if (seats_.empty()) host_ = nextPeer_;
    seats_.push_back({.peer = nextPeer_++,
                      .account = account,
                      .displayName = context_.displayName(account),
                      .token = randomHex(kTokenBytes),
                      .matchedAt = context_.now(),
                      .needsHuntState = kind == MatchKind::Hunt && !seats_.empty()});
    return seats_.back();
}

void Match::removeSeat(int peer) {
    const bool cameToRelay = seat(peer).remote != nullptr;
    const int oldHost = host_;
    const auto host = std::ranges::find(seats_, host_, &Seat::peer);
    const std::int64_t hostHeardAt = host != seats_.end() ? host->heardAt : 0;
    std::erase_if(seats_, [peer](const Seat& each) { return each.peer == peer; });
    // The clients do the same on any departure, without a word.
    if (!seats_.empty()) host_ = lowestKnownSeat();
    if (!seats_.empty() && host_ != oldHost) handOverKills(host_, hostHeardAt, peer == oldHost);
    settleVictory();
    for (Seat& other : seats_) {
        // Else one who asks for matches again and again would make every seat hear of departures of nobody.
        if (!cameToRelay && other.namedUpTo < peer) continue;
        if (!other.remote) other.missedDepartures.push_back(peer);
        tellDeparture(other, peer);
    }
}

int Match::lowestKnownSeat() const {
    const auto known = std::ranges::find_if(seats_, [](const Seat& each) { return !each.nickname.empty(); });
    return known != seats_.end() ? known->peer : seats_.front().peer;
}

void Match::named(int peer) {
    seat(peer).namedUpTo = seats_.back().peer;
}

/// Who is in the match must reach every seat, in its newest form: a departure takes the place of the arrival.
void Match::tellDeparture(const Seat& to, int peer) {
    tell(to, {RelaySignal::PeerLeft, {.sender = peer}}, {Sending::Cause::Lasting, fmt::format("member/{}", peer)});
    tell(to, {RelaySignal::Packet, {.opCode = op::kPeerLeft, .sender = peer}},
         {Sending::Cause::Lasting, fmt::format("left/{}", peer)});
}

void Match::connect(int peer, const RemotePtr& remote, std::int64_t now) {
    payer_ = remote.get();
    const Paying paying{payer_};
    for (const Seat& other : seats_) {
        tell(other, {RelaySignal::PeerJoined, {.sender = peer}},
             {Sending::Cause::Lasting, fmt::format("member/{}", peer)});
    }
    seat(peer).remote = remote;
    seat(peer).connectedAt = now;
    seat(peer).heardAt = now;
    RelayMessage welcome{RelaySignal::Welcome, {.sender = peer}};
    for (const Seat& each : seats_) {
        if (each.remote) welcome.packet.targets.push_back(each.peer);
    }
    tell(seat(peer), welcome, {});
    // Otherwise it would wait for ever for an opponent or a host who has gone.
    for (const int gone : seat(peer).missedDepartures) tellDeparture(seat(peer), gone);
}

void Match::receive(int peer, RelayPacket packet) {
    // Before the payer is named: what was held counts for nobody's packet.
    if (kind == MatchKind::Hunt) countHeldKills();
    Seat& from = seat(peer);
    from.greeted = true;
    from.heardAt = context_.now();
    // Else a hello, which sends the roster to every seat, would let a small packet flood all the readers.
    payer_ = from.remote.get();
    const Paying paying{payer_};
    packet.sender = peer;
    // A chat line is the sender's name and words, which the others see as they are. The name is the seat's, as the
    // game signs its lines, whatever the packet says: nobody speaks under a friend's name.
    if (packet.opCode == op::kChat) {
        for (const auto& [field, value] : std::map(packet.data.fields())) {
            if (const auto* text = std::get_if<std::string>(&value)) packet.data.set(field, shownText(*text));
        }
        packet.data.set(1, from.displayName.empty() ? from.nickname : from.displayName);
        // Composition can make a line three times as long as it came.
        if (packet.encodedSize() > kLongestRelayMessage) return;
    }
    if (std::ranges::count(packet.targets, kRelayPeer) == 0) {
        if (!belongsToScript(packet.opCode)) forward(std::move(packet));
    } else if (kind == MatchKind::Prototype) {
        runPrototypeScript(from, packet);
    } else {
        runScript(from, packet);
    }
}

/// Clients obey these, so no peer may send them to another.
bool Match::belongsToScript(int opCode) const {
    return opCode >= op::kStartPrompt || (kind == MatchKind::Hunt && opCode == op::kBossGauge);
}

/// A peer's packet may be missed by a reader who falls far behind; of its moves, only the newest counts.
void Match::forward(RelayPacket packet, const Sending& sending) {
    const std::vector<int> targets = std::exchange(packet.targets, {});
    const int sender = packet.sender;
    Sending kind = sending;
    if (packet.opCode == op::kMove) kind.topic = fmt::format("move/{}", sender);
    const RelayMessage message{RelaySignal::Packet, std::move(packet)};
    for (const Seat& to : seats_) {
        if (to.peer != sender && (targets.empty() || std::ranges::count(targets, to.peer) > 0)) tell(to, message, kind);
    }
}

void Match::runScript(Seat& from, const RelayPacket& packet) {
    switch (packet.opCode) {
        case op::kHello: greet(from, packet.data.getString(1).value_or("")); break;
        case op::kClock:
            if (const auto stamp = packet.data.getLong(1)) answer(from, op::kClock, {*stamp});
            break;
        case op::kBossGauge:
            if (kind == MatchKind::Hunt) countKill(from, packet.data);
            break;
        case op::kMatchEnd:
            from.sawBossFall = true;
            settleVictory();
            break;
        case op::kNewHost:
            if (packet.data.getInt(1) == from.peer) claimHost(from);
            break;
        case op::kDuelAccept: from.acceptedDuel = true; break;
        case op::kDuelReady: from.readyForDuel = true; break;
    }
    if (kind == MatchKind::Duel) advanceDuel();
}

void Match::runPrototypeScript(const Seat& from, const RelayPacket& packet) {
    if (packet.opCode == op::kStartPrompt) answer(from, op::kStartPrompt);
    if (const auto stamp = packet.data.getLong(1); stamp && packet.opCode == op::kClock) {
        answer(from, op::kClock, {*stamp, context_.now()});
        answer(from, op::kServerTime, {context_.now()});
    }
}

/// A hello is "peer:nickname". It comes again whenever the player's window regains the focus. A hero named before
/// names were held to the rules of identifiers keeps its name, so the nickname need only show.
void Match::greet(Seat& from, const std::string& hello) {
    const auto pieces = split(hello, ':');
    if (pieces.size() != 2 || !isShownName(pieces[1])) return;
    from.nickname = pieces[1];
    announce(op::kHello, roster(), {Sending::Cause::Lasting, "roster"});
    if (std::exchange(from.needsHuntState, false))
        answer(from, op::kHuntState, {host_, gauge_, join(deadMonsters_, "/")});
}

/// The games wait as long for a silent host before they claim its place, so an honest claim comes no sooner. Until
/// then the host is heard, and the claimant, which may only have lost the host's moves on its own line, is told so.
void Match::claimHost(Seat& from) {
    const std::int64_t silence = context_.settings.hostSilence.count();
    const auto host = std::ranges::find(seats_, host_, &Seat::peer);
    const bool hostHeard = host != seats_.end() && host->peer != from.peer && host->heardAt + silence > context_.now();
    if (hostHeard) {
        tell(from, {RelaySignal::Packet, {.opCode = op::kNewHost, .data = {host_}, .sender = host_}},
             {Sending::Cause::Lasting, "host"});
        return;
    }
    const int oldHost = std::exchange(host_, from.peer);
    forward({.opCode = op::kNewHost, .data = {host_}, .sender = host_}, {Sending::Cause::Lasting, "host"});
    // The claimant learns that the place is its own, as it learns of a refusal.
    tell(from, {RelaySignal::Packet, {.opCode = op::kNewHost, .data = {host_}, .sender = host_}},
         {Sending::Cause::Lasting, "host"});
    if (oldHost != host_) handOverKills(host_, host != seats_.end() ? host->heardAt : 0, false);
    settleVictory();
}

void Match::settleVictory() {
    const auto host = std::ranges::find(seats_, host_, &Seat::peer);
    if (kind == MatchKind::Hunt && host != seats_.end() && host->sawBossFall) huntWon_ = true;
}

/// Every game reports each death that it sees, and only the host's game has made every monster of the hunt, so its
/// word alone counts: a death counts once, for a monster that its game reports, with the points that its game rolled,
/// whatever the others say. A stranger's reports count for nothing, and no report of theirs keeps an honest one out.
void Match::countKill(Seat& from, const RelayData& report) {
    const KillReport kill{
        .monster = report.getInt(2).value_or(-1), .points = report.getInt(1).value_or(-1), .at = context_.now()};
    // No hunt monster is worth less or more, nor numbered beyond a map's monsters.
    if (kill.points < kFewestKillPoints || kill.points > kMostKillPoints || kill.monster < 0 ||
        kill.monster >= kMostHuntMonsters || deadMonsters_.contains(kill.monster))
        return;
    if (from.peer == host_) return hold(kill);
    // Only what a hand-over could still count is kept.
    const auto host = std::ranges::find(seats_, host_, &Seat::peer);
    std::vector<KillReport>& kept = from.unhostedKills;
    if (host != seats_.end()) {
        const std::int64_t since = handOverSince(host->heardAt);
        kept.erase(kept.begin(),
                   std::ranges::partition_point(kept, [since](const auto& each) { return each.at < since; }));
    }
    if (std::ssize(kept) < kMostHuntMonsters) kept.push_back(kill);
}

void Match::handOverKills(int newHost, std::int64_t oldHostHeardAt, bool hostLeft) {
    const std::int64_t since = handOverSince(oldHostHeardAt);
    // A host who made up deaths beyond the pace and left does not go on filling the gauge. One who is only silent may
    // have lost its line, and what its game saw still counts.
    if (hostLeft) heldKills_.clear();
    Seat& host = seat(newHost);
    for (const KillReport& kill : host.unhostedKills) {
        if (kill.at >= since && !deadMonsters_.contains(kill.monster) &&
            std::ranges::count(heldKills_, kill.monster, &KillReport::monster) == 0)
            heldKills_.push_back(kill);
    }
    host.unhostedKills.clear();
    countHeldKills();
}

std::int64_t Match::handOverSince(std::int64_t hostHeardAt) const {
    const std::int64_t oldestHeld = heldKills_.empty() ? hostHeardAt : heldKills_.front().at;
    return std::min(hostHeardAt, oldestHeld) - kReportLeadMilliseconds;
}

void Match::hold(const KillReport& kill) {
    if (std::ranges::count(heldKills_, kill.monster, &KillReport::monster) == 0) heldKills_.push_back(kill);
    countHeldKills();
}

void Match::countHeldKills() {
    refillAllowance();
    bool counted = false;
    while (!heldKills_.empty() && deathAllowance_ >= 1) {
        if (credit(heldKills_.front())) {
            counted = true;
            deathAllowance_ -= 1;
        }
        heldKills_.pop_front();
    }
    if (counted) tellGauge();
}

void Match::refillAllowance() {
    const auto players =
        static_cast<double>(std::ranges::count_if(seats_, [](const Seat& each) { return each.remote != nullptr; }));
    const std::int64_t now = context_.now();
    const double most = kDeathsAtOnce * std::max(players, 1.0);
    deathAllowance_ = std::min(most, deathAllowance_ + (now - allowanceAt_) * kDeathsASecond * players / 1000);
    allowanceAt_ = now;
}

bool Match::credit(const KillReport& kill) {
    if (!deadMonsters_.insert(kill.monster).second) return false;
    gauge_ += std::min(kill.points, kFullBossGauge - gauge_);
    return true;
}

void Match::tellGauge() {
    for (const Seat& to : seats_) {
        // Before its state has come, a late joiner has no hunt for a full gauge to summon the boss into.
        if (!to.needsHuntState) answer(to, op::kBossGauge, {gauge_}, {Sending::Cause::Lasting, "gauge"});
    }
}

void Match::advanceDuel() {
    const auto both = [this](auto test) { return seats_.size() == 2 && std::ranges::all_of(seats_, test); };
    if (duelStage_ == DuelStage::Gathering && both([](const Seat& each) { return !each.nickname.empty(); })) {
        duelStage_ = DuelStage::Prompted;
        announce(op::kStartPrompt, {}, {Sending::Cause::Lasting, "prompt"});
    }
    if (duelStage_ == DuelStage::Prompted && both(&Seat::acceptedDuel)) {
        duelStage_ = DuelStage::Accepted;
        for (const Seat& seat : seats_)
            for (const Seat& other : seats_)
                countArenaMatch(context_.db, seat.account, other.account, kRatingBoards[2]);
        announce(op::kDuelAccept, roster(), {Sending::Cause::Lasting, "accepted"});
    }
    if (duelStage_ == DuelStage::Accepted && both(&Seat::readyForDuel)) {
        duelStage_ = DuelStage::Started;
        announce(op::kDuelReady, {}, {Sending::Cause::Lasting, "ready"});
    }
}

/// Who has said hello: "peer:nickname", the accounts, which the games fetch the heroes by, and the kingdoms' names,
/// which they show the seats' chat under.
RelayData Match::roster() const {
    std::vector<std::string> entries;
    std::vector<std::string> accounts;
    std::vector<std::string> kingdoms;
    for (const Seat& each : seats_) {
        if (each.nickname.empty()) continue;
        entries.push_back(fmt::format("{}:{}", each.peer, each.nickname));
        accounts.push_back(each.account);
        kingdoms.push_back(each.displayName);
    }
    return {join(entries, "/"), join(accounts, "/"), join(kingdoms, "/")};
}

void Match::tell(const Seat& to, const RelayMessage& message, Sending sending) {
    if (!to.remote) return;
    std::string wire = message.encode();
    if (payer_ == to.remote.get()) {
        sending = {};
    } else if (payer_) {
        payer_->charge(wire.size() + 4);  // with its length
    }
    context_.outbox.send(to.remote, std::move(wire), std::move(sending));
}

void Match::answer(const Seat& to, int opCode, RelayData data, const Sending& sending) {
    tell(to, {RelaySignal::Packet, {.opCode = opCode, .data = std::move(data), .sender = kRelayPeer}}, sending);
}

void Match::announce(int opCode, const RelayData& data, const Sending& sending) {
    for (const Seat& to : seats_) answer(to, opCode, data, sending);
}

}  // namespace hw::server
