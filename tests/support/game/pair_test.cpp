#include "support/game/pair_test.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <deque>
#include <fstream>
#include <limits>
#include <thread>

#include "platform/net/tls_connector.hpp"
#include "platform/scene/time.hpp"

namespace hw {
namespace {

// Set in Bob's process.
constexpr const char* kServerVariable = "HEARTHWALL_PAIR_SERVER";
constexpr const char* kSocketVariable = "HEARTHWALL_PAIR_SOCKET";
constexpr const char* kClockVariable = "HEARTHWALL_PAIR_CLOCK";

/// Neither a request of the game nor a time stamp.
constexpr std::int64_t kPing = -7;
/// Only so that a server that hangs does not hang the test.
constexpr auto kLongestWait = 300s;

/// What a player's line to the server does besides carrying messages.
struct LineFaults {
    double delay = 0;         ///< seconds of game time each way
    double stalledUntil = 0;  ///< game time until which the line holds all that it carries
    bool relayCut = false;

    /// When what is handed to the line now comes out at its other end.
    double arrival() const { return std::max(Time::realSinceStart() + delay, stalledUntil); }
    bool stalls() const { return Time::realSinceStart() < stalledUntil; }
};

/// A link that was closed at this end while its line stalled: the other end learns it only once the line is back.
struct Closing {
    std::unique_ptr<Link> link;
    double due;
};

/// Holds its news back until `settle` has made sure that they are complete.
class SettledLink final : public Link {
public:
    SettledLink(std::unique_ptr<Link> link, List<SettledLink*>& all, List<Closing>& closing, const LineFaults& faults)
        : link_(std::move(link)), all_(all), closing_(closing), faults_(faults) {
        all_.push_back(this);
    }
    ~SettledLink() override {
        std::erase(all_, this);
        if (faults_.stalls()) closing_.push_back({std::move(link_), faults_.stalledUntil});
    }

    void send(std::string message) override {
        if (!isRelay_) isRelay_ = message.starts_with("{\"relayToken\"");
        if (isCut()) return;
        outgoing_.push_back({std::move(message), faults_.arrival()});
        sendDue();
    }
    LinkNews poll() override {
        if (isCut()) return {.state = LinkState::Closed};
        LinkNews due{.state = news_.state};
        for (; !incoming_.empty() && incoming_.front().due <= Time::realSinceStart(); incoming_.pop_front())
            due.messages.push_back(std::move(incoming_.front().message));
        // A delayed line ends only once what came before its end has arrived.
        if (!incoming_.empty() && due.ended()) due.state = LinkState::Open;
        return due;
    }

    /// The server answers a link in order, so the echo of a ping follows all that it had to say before. A ping is
    /// a request like any other, which the player's allowances pay for, so it goes only after a frame in which the
    /// game said something; news that the server gives of itself is read as it comes.
    void settle() {
        if (isCut()) return;
        sendDue();
        // Before its first message a line has nothing to settle, and a relay would not echo a ping before its token.
        // A stalled line carries nothing either way, pings neither.
        if (!hasSent_ || faults_.stalls()) return;
        if (!std::exchange(hasSentSinceSettling_, false)) {
            takeNews();
            return;
        }
        link_->send(ping());
        const auto limit = std::chrono::steady_clock::now() + kLongestWait;
        while (!takeNews()) {
            if (std::chrono::steady_clock::now() > limit) throw PlayerIsStuck("the server does not answer");
            std::this_thread::sleep_for(50us);
        }
    }

private:
    std::string ping() const {
        if (!isRelay_) return Json::object({{"id", kPing}, {"kind", "ping"}}).dump();
        return RelayMessage{.packet = {.opCode = op::kClock, .data = {kPing}, .targets = {kRelayPeer}}}.encode();
    }
    bool isEcho(const std::string& message) const {
        if (!isRelay_) return Json::tryParse(message).value()["id"].asInt64() == kPing;
        return RelayMessage::decode(message).value().packet.data.getLong(1) == kPing;
    }
    /// Tells whether the wait is over.
    bool takeNews() {
        LinkNews fresh = link_->poll();
        const bool echoed = std::erase_if(fresh.messages, [this](const auto& message) { return isEcho(message); }) > 0;
        for (std::string& message : fresh.messages) incoming_.push_back({std::move(message), faults_.arrival()});
        news_.state = fresh.state;
        return echoed || news_.ended();
    }
    void sendDue() {
        for (; !outgoing_.empty() && outgoing_.front().due <= Time::realSinceStart(); outgoing_.pop_front()) {
            link_->send(std::move(outgoing_.front().message));
            hasSent_ = hasSentSinceSettling_ = true;
        }
    }
    bool isCut() const { return isRelay_ && faults_.relayCut; }

    struct Letter {
        std::string message;
        double due;
    };

    std::unique_ptr<Link> link_;
    List<SettledLink*>& all_;
    List<Closing>& closing_;
    const LineFaults& faults_;
    LinkNews news_;
    std::deque<Letter> incoming_, outgoing_;
    bool isRelay_ = false;
    bool hasSent_ = false;
    bool hasSentSinceSettling_ = false;
};

}  // namespace

/// The server's time in a settled pair: the games' own, so that the server's deadlines and allowances count the
/// seconds that the players count, however fast or slow the machine runs the games. It is the time of the game that
/// is furthest behind: a game whose frame takes long, or that waits for a handshake or a password check, which run on
/// the wall's clock, holds the server's time where it is, so that the other's frames cannot run out that game's
/// deadlines meanwhile, however busy the machine. Before the two first meet, neither runs ahead of the other by more
/// than a few frames; when both play, turn by turn, it moves on by one frame for each pair of turns. A game that is
/// frozen, that waits for the other to come to their first meeting, or has ended, holds nothing, and the other moves
/// it alone.
class SharedClock {
public:
    /// Ann's game keeps its time in the first place, Bob's in the second.
    SharedClock(const std::string& file, int place) : place_(place) {
        const int descriptor = open(file.c_str(), O_RDWR | O_CLOEXEC);
        void* mapped =
            descriptor < 0 ? MAP_FAILED : mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
        if (descriptor >= 0) close(descriptor);
        if (mapped == MAP_FAILED) throw std::runtime_error("no clock to share with the server");
        words_ = static_cast<std::int64_t*>(mapped);
        join();
    }
    ~SharedClock() {
        leave();
        munmap(words_, kBytes);
    }

    /// Writes the file whose first eight bytes the server reads, and where neither game keeps time yet.
    static void create(const std::string& file) {
        const std::int64_t words[kWords] = {0, kAway, kAway};
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(words), sizeof words);
    }

    void advance(double seconds) {
        if (mark(place_).load() == kAway) join();
        mark_ += static_cast<std::int64_t>(seconds * 1e6);
        mark(place_).store(mark_);
        catchUp();
    }
    /// This game keeps no time until its next frame, and the other's frames move the server's time alone.
    void leave() { leave(place_); }
    /// The other game has ended without saying so.
    void partnerHasLeft() { leave(3 - place_); }
    /// Whether this game has run ahead of the other, which keeps time, by more than a few frames.
    bool isAhead() const {
        const std::int64_t other = mark(3 - place_).load();
        return other != kAway && other + kLeadMicroseconds < mark_;
    }

private:
    static constexpr int kWords = 3;
    static constexpr std::size_t kBytes = kWords * sizeof(std::int64_t);
    static constexpr std::int64_t kAway = -1;
    static constexpr std::int64_t kLeadMicroseconds = 100'000;

    std::atomic_ref<std::int64_t> mark(int place) const { return std::atomic_ref(words_[place]); }
    std::atomic_ref<std::int64_t> serverTime() const { return std::atomic_ref(words_[0]); }

    /// A game that comes back starts where the server's time is.
    void join() {
        mark_ = std::max(mark_, serverTime().load());
        mark(place_).store(mark_);
    }
    void leave(int place) {
        mark(place).store(kAway);
        catchUp();
    }
    /// Moves the server's time on to the time of the game furthest behind, never back.
    void catchUp() {
        std::int64_t behind = std::numeric_limits<std::int64_t>::max();
        for (int place = 1; place < kWords; ++place) {
            if (const std::int64_t time = mark(place).load(); time != kAway) behind = std::min(behind, time);
        }
        if (behind == std::numeric_limits<std::int64_t>::max()) return;
        std::int64_t seen = serverTime().load();
        while (seen < behind && !serverTime().compare_exchange_weak(seen, behind)) {
        }
    }

    std::int64_t* words_;
    int place_;
    std::int64_t mark_ = 0;  ///< the time after this game's last frame
};

class SettledConnector final : public Connector {
public:
    SettledConnector(const Address& server, const std::string& pinFile) : direct(server, pinFile) {}

    std::unique_ptr<Link> connect() override {
        return std::make_unique<SettledLink>(direct.connect(), links_, closing_, faults);
    }
    /// A link that was closed in a stall ends before its successor's first words arrive, as it would when the
    /// end was sent first.
    void settle() {
        std::erase_if(closing_, [](const Closing& link) { return link.due <= Time::realSinceStart(); });
        for (SettledLink* link : links_) link->settle();
    }

    TlsConnector direct;
    LineFaults faults;

private:
    List<SettledLink*> links_;
    List<Closing> closing_;
};

PairedPlayer::PairedPlayer(const Address& server, int socket, bool goesFirst, Pace pace, const std::string& clock)
    : connector_(std::make_unique<SettledConnector>(server, folder_.file("known_servers"))),
      socket_(socket),
      goesFirst_(goesFirst),
      pace_(pace) {
    if (pace == Pace::Real) {
        serverAddress = server;
    } else {
        connector = connector_.get();
        clock_ = std::make_unique<SharedClock>(clock, goesFirst ? 1 : 2);
    }
}

PairedPlayer::~PairedPlayer() {
    clock_.reset();
    quitGame();
    connector_.reset();
    close(socket_);
}

Connector& PairedPlayer::directLine() {
    return connector_->direct;
}

void PairedPlayer::delayLine(double seconds) {
    connector_->faults.delay = seconds;
}

void PairedPlayer::stallLine(double seconds) {
    connector_->faults.stalledUntil = Time::realSinceStart() + seconds;
}

void PairedPlayer::cutRelay() {
    connector_->faults.relayCut = true;
}

void PairedPlayer::step() {
    GamePlayer::step();
    // A stall that is over stays over, also for a game started afresh, whose time starts anew.
    if (!connector_->faults.stalls()) connector_->faults.stalledUntil = 0;
    if (pace_ == Pace::Real) {
        keepPace();
    } else {
        clock_->advance(Time::unscaledDeltaTime());
        connector_->settle();
        if (meetings_ == 0) keepStepWithPartner();
    }
    if (meetings_ > 0) passTurn();
}

void PairedPlayer::keepPace() {
    const auto now = std::chrono::steady_clock::now();
    const double game = Time::realSinceStart();
    // A new game starts its time anew.
    if (game < gameAtStart_ || clockAtStart_ == std::chrono::steady_clock::time_point()) {
        clockAtStart_ = now;
        gameAtStart_ = game;
    }
    std::this_thread::sleep_until(clockAtStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(game - gameAtStart_)));
}

bool PairedPlayer::passTurn() {
    return ::send(socket_, &meetings_, 1, MSG_NOSIGNAL) == 1 && awaitTurn();
}

void PairedPlayer::keepStepWithPartner() {
    const auto limit = std::chrono::steady_clock::now() + kLongestWait;
    while (clock_->isAhead()) {
        pollfd partner{.fd = socket_, .events = 0, .revents = 0};
        if (poll(&partner, 1, 0) > 0 && (partner.revents & (POLLHUP | POLLERR))) return clock_->partnerHasLeft();
        if (std::chrono::steady_clock::now() > limit) throw PlayerIsStuck("the other player keeps no time");
        std::this_thread::sleep_for(100us);
    }
}

bool PairedPlayer::awaitTurn() {
    // Until the two first meet, the one that waits keeps no time, so that the other can catch up with it.
    if (partnersMeetings_ == 0 && clock_) clock_->leave();
    const bool partnerPlays = TEMP_FAILURE_RETRY(read(socket_, &partnersMeetings_, 1)) == 1;
    if (!partnerPlays && clock_) clock_->partnerHasLeft();
    return partnerPlays;
}

void PairedPlayer::meetPartner(Seconds limit) {
    if (meetings_++ == 0 && !goesFirst_) awaitTurn();
    step();
    waitUntil([this] { return partnersMeetings_ >= meetings_; }, limit, "the other player");
}

void PairedPlayer::freezeUntilPartnerComes() {
    if (clock_) clock_->leave();
    ++meetings_;
    do {
        if (!passTurn()) throw PlayerIsStuck("the other player has ended");
    } while (partnersMeetings_ < meetings_);
}

PairTest::PairTest(Pace pace) : isAnn(!std::getenv(kServerVariable)), player(startPlayer(pace)) {}

PairedPlayer& PairTest::startPlayer(Pace pace) {
    if (!isAnn) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        return player_.emplace(Address::parse(std::getenv(kServerVariable)).value(),
                               std::atoi(std::getenv(kSocketVariable)), false, pace, std::getenv(kClockVariable));
    }
    // A settled game runs as fast as the machine lets it, or as slowly, and the server keeps its time: its
    // deadlines and allowances are the shipped ones.
    const std::string clock = serverHome_.file("clock");
    SharedClock::create(clock);
    const Address& server =
        server_.emplace(serverHome_.path(), 0, "", pace == Pace::Settled ? clock : std::string()).address();
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) throw std::runtime_error("no socket to the partner");
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string command = fmt::format("{}={} {}={} {}={} exec /proc/{}/exe --gtest_brief=1 --gtest_filter={}.{}",
                                            kServerVariable, server.text(), kSocketVariable, ends[1], kClockVariable,
                                            clock, getpid(), test.test_suite_name(), test.name());
    partner_ = popen(command.c_str(), "w");
    close(ends[1]);
    return player_.emplace(server, ends[0], true, pace, clock);
}

void PairTest::TearDown() {
    player_.reset();
    if (isAnn) {
        EXPECT_EQ(partner_ ? pclose(partner_) : -1, 0) << "Bob's game has failed";
        // What the server said is what tells a failure of the line from one of the game.
        if (HasFailure() && server_) std::fprintf(stderr, "The server printed:\n%s", server_->kill().c_str());
    }
}

}  // namespace hw
