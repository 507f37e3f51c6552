#include "platform/net/tls_listener.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <csignal>
#include <tuple>
#include <unordered_map>

#include "platform/base/log.hpp"
#include "platform/net/certificates.hpp"
#include "platform/net/event_loop.hpp"
#include "platform/net/fair_share.hpp"
#include "platform/net/link_clock.hpp"
#include "platform/net/tls_channel.hpp"

namespace hw {
namespace {

using asio::ip::tcp;

/// A link from its connection to its end, as the listener weighs it when it must make room.
class Occupant {
public:
    virtual ~Occupant() = default;
    /// Closes it; its slot is given up once its closing has been reported.
    virtual void evict() = 0;
    /// A link that waits for the server, for its handshake or for the check of what it sent (a password), makes
    /// way only when no idle link of its network is left.
    virtual bool waitsForServer() const = 0;
    /// When it last waited for the server, or connected.
    std::chrono::steady_clock::time_point since = link_clock::now();
};

/// Who holds the slots, by address block and by network.
struct Slots {
    explicit Slots(const LinkLimits& limits) : limits(limits), arrivals(limits.newLinks) {}

    struct Entry {
        std::weak_ptr<Occupant> occupant;
        bool stranger = true;  ///< neither logged in nor seated yet
    };
    using Occupants = FairShare<Entry>;

    LinkLimits limits;
    int links = 0;
    int strangers = 0;
    std::unordered_map<std::string, int> perAddress;
    TokenBuckets arrivals;  ///< the new connections that each address block may still open
    Occupants occupants;
};

/// A slot among the links, and among the strangers until it is admitted, held from the connection to its end.
class Slot {
public:
    Slot(std::shared_ptr<Slots> slots, std::string block, std::string network)
        : slots_(std::move(slots)), block_(std::move(block)), network_(std::move(network)) {
        ++slots_->links;
        ++slots_->perAddress[block_];
    }
    ~Slot() {
        leave();
        --slots_->links;
        if (--slots_->perAddress[block_] == 0) slots_->perAddress.erase(block_);
    }
    Slot(const Slot&) = delete;

    /// Joins the occupants as the newest stranger, or takes the place of the one that held this slot before.
    void join(const std::shared_ptr<Occupant>& occupant) {
        if (entry_) {
            (*entry_)->item.occupant = occupant;
        } else {
            entry_ = slots_->occupants.add(network_, block_, {occupant});
            ++slots_->strangers;
        }
    }
    /// It has logged in or taken a seat: a stranger no more, though it still holds its place among the links.
    void admit() {
        if (entry_ && std::exchange((*entry_)->item.stranger, false)) --slots_->strangers;
    }
    /// It is on its way out, and no longer one to make room.
    void leave() {
        if (!entry_) return;
        if ((*entry_)->item.stranger) --slots_->strangers;
        slots_->occupants.erase(*std::exchange(entry_, std::nullopt));
    }

private:
    std::shared_ptr<Slots> slots_;  ///< a link may outlive the listener in a job that was never run
    std::string block_;
    std::string network_;
    std::optional<Slots::Occupants::iterator> entry_;
};

class AcceptedChannel final : public TlsChannel, public Occupant {
public:
    AcceptedChannel(tcp::socket socket, SSL* secured, LinkHandler& handler, std::unique_ptr<Slot> slot,
                    const LinkLimits& limits, std::string address)
        : TlsChannel(std::move(socket), secured, kLongestRequest, limits.unsentBytes),
          handler_(handler),
          slot_(std::move(slot)),
          address_(std::move(address)) {}

    std::string peerAddress() const override { return address_; }

    /// Its time to log in starts now: the handshake had a bound of its own, and its wait for the handshake thread
    /// is not the other side's doing.
    void start(const LinkLimits& limits) {
        slot_->join(std::static_pointer_cast<AcceptedChannel>(shared_from_this()));
        startWatch(limits);
        startSecured();
    }

    void admit(Standing standing) override {
        if (slot_) slot_->admit();
        TlsChannel::admit(standing);
    }
    void evict() override {
        if (slot_) slot_->leave();
        abort();
    }
    bool waitsForServer() const override { return logInTimeHeld(); }

private:
    bool onSecured() override {
        handler_.opened(shared_from_this());
        return announced_ = true;
    }
    void onMessage(std::string message) override { handler_.received(shared_from_this(), std::move(message)); }
    void onClosed() override {
        slot_.reset();
        if (announced_) handler_.closed(shared_from_this());
    }

    LinkHandler& handler_;
    std::unique_ptr<Slot> slot_;
    std::string address_;
    bool announced_ = false;
};

/// A connection whose TLS handshake runs on the listener's thread for handshakes. Each costs the thread some
/// milliseconds, which a crowd of addresses, each within its own limit, would otherwise take from the thread that
/// serves the players' saves. Once secured, the session goes over to the serving thread as an `AcceptedChannel`.
/// Until then it is a stranger like any other, and makes way in the same way.
class Handshake final : public Occupant, public std::enable_shared_from_this<Handshake> {
public:
    using Secured = std::function<void(tcp::socket, SSL*, std::unique_ptr<Slot>)>;

    Handshake(asio::io_context& serving, asio::io_context& shaking, std::unique_ptr<Slot> slot)
        : serving_(serving), shaking_(shaking), slot_(std::move(slot)) {}
    ~Handshake() override {
        if (tls_) SSL_free(tls_);
    }

    /// On the serving thread. `patience` bounds the handshake.
    void start(tcp::socket accepted, SSL_CTX* context, LinkLimits::Duration patience, Secured secured) {
        slot_->join(shared_from_this());
        secured_ = std::move(secured);
        std::error_code error;
        const auto protocol = accepted.local_endpoint(error).protocol();
        const int handle = accepted.release(error);
        if (error) return;
        asio::post(shaking_, [self = shared_from_this(), protocol, handle, context, patience] {
            try {
                self->socket_.emplace(self->shaking_, protocol, handle);
            } catch (const std::system_error& failure) {
                // Else it would end the thread of every handshake.
                Log::error("A handshake could not start: {}", failure.what());
                ::close(handle);
                return self->finish(false);
            }
            std::error_code ignored;
            self->socket_->non_blocking(true, ignored);  // the handshake's reads and writes wait on the thread's loop
            // Else the records of the server's answer wait for the client to acknowledge the first.
            self->socket_->set_option(tcp::no_delay(true), ignored);
            self->deadline_.emplace(self->shaking_, patience);
            self->deadline_->async_wait([self](std::error_code cancelled) {
                if (cancelled || !self->socket_) return;
                self->abandoned_ = true;
                self->socket_->cancel(cancelled);
            });
            self->tls_ = SSL_new(context);
            if (!self->tls_ || SSL_set_fd(self->tls_, handle) != 1) return self->finish(false);
            SSL_set_accept_state(self->tls_);
            self->step();
        });
    }
    /// On the serving thread; the slot is given up once the handshake thread has let go.
    void evict() override {
        if (slot_) slot_->leave();
        abandoned_ = true;
        asio::post(shaking_, [self = shared_from_this()] {
            std::error_code ignored;
            if (self->socket_) self->socket_->cancel(ignored);
        });
    }
    /// Its wait for the handshake thread is the crowd's doing, not its own; its time is bounded all the same.
    bool waitsForServer() const override { return true; }

private:
    /// On the handshake thread, from here on.
    void step() {
        if (!socket_) return;
        if (abandoned_) return finish(false);
        const int result = SSL_do_handshake(tls_);
        if (result == 1) return finish(true);
        const int wanted = SSL_get_error(tls_, result);
        if (wanted != SSL_ERROR_WANT_READ && wanted != SSL_ERROR_WANT_WRITE) return finish(false);
        socket_->async_wait(wanted == SSL_ERROR_WANT_READ ? tcp::socket::wait_read : tcp::socket::wait_write,
                            [self = shared_from_this()](std::error_code error) {
                                if (!error) return self->step();
                                if (self->socket_) self->finish(false);
                            });
    }
    /// Lets go of the socket and its timer here, where they were made, and hands the session over.
    void finish(bool done) {
        std::error_code ignored;
        auto protocol = tcp::v4();
        int handle = -1;
        if (done) {
            protocol = socket_->local_endpoint(ignored).protocol();
            handle = socket_->release(ignored);
        }
        socket_.reset();
        deadline_.reset();
        // The slot is given up on the serving thread, whichever thread lets go of the handshake last.
        asio::post(serving_, [self = shared_from_this(), protocol, handle] {
            if (handle < 0 || self->abandoned_) {
                if (handle >= 0) ::close(handle);
                self->slot_.reset();
                return;
            }
            self->secured_(tcp::socket(self->serving_, protocol, handle), std::exchange(self->tls_, nullptr),
                           std::move(self->slot_));
        });
    }

    asio::io_context& serving_;
    asio::io_context& shaking_;
    std::unique_ptr<Slot> slot_;  ///< used and given up on the serving thread only
    Secured secured_;
    std::atomic<bool> abandoned_ = false;
    std::optional<tcp::socket> socket_;  ///< on the handshake thread while it shakes hands
    std::optional<asio::steady_timer> deadline_;
    SSL* tls_ = nullptr;
};

}  // namespace

struct TlsListener::State {
    State(asio::io_context& context, LinkHandler& handler, const LinkLimits& limits)
        : acceptor(context),
          pause(context),
          handler(handler),
          sharedSlots(std::make_shared<Slots>(limits)),
          serving(context) {
        // The handshakes write to their sockets themselves: one to a client that has gone must not end the program.
        shaking.post([] {
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        });
        shaking.runInBackground();
    }

    /// Whatever fails in taking one connection in ends that connection alone: the listener goes on accepting.
    template <class Handler>
    auto guarded(Handler handler) {
        return [this, handler = std::move(handler)](std::error_code error, tcp::socket socket) {
            try {
                handler(error, std::move(socket));
            } catch (const std::exception& failure) {
                Log::error("A connection was refused: {}", failure.what());
                accept();
            }
        };
    }

    void accept() {
        acceptor.async_accept(guarded([this](std::error_code error, tcp::socket socket) {
            if (error == asio::error::operation_aborted) return;
            if (error) return acceptLater();
            std::string address = socket.remote_endpoint(error).address().to_string();
            if (!error && hasRoomFor(address)) {
                auto slot = std::make_unique<Slot>(sharedSlots, addressBlock(address),
                                                   addressNetwork(address, slots.limits.networks));
                auto handshake = std::make_shared<Handshake>(serving, shaking.context(), std::move(slot));
                handshake->start(std::move(socket), tls.native_handle(), slots.limits.toLogIn,
                                 [this, address](tcp::socket secured, SSL* session, std::unique_ptr<Slot> held) {
                                     auto channel = std::make_shared<AcceptedChannel>(
                                         std::move(secured), session, handler, std::move(held), slots.limits, address);
                                     channel->start(slots.limits);
                                 });
            }
            accept();
        }));
    }

    /// A newcomer who arrives when the strangers have filled their share, or every slot, takes the place of another,
    /// as `makeRoom` chooses.
    bool hasRoomFor(const std::string& address) {
        const std::string block = addressBlock(address);
        if (const auto found = slots.perAddress.find(block);
            found != slots.perAddress.end() && found->second >= slots.limits.linksPerAddress) {
            return false;
        }
        if (!mayArrive(block)) return false;
        const bool strangersFull = slots.strangers >= slots.limits.strangers;
        if (strangersFull || slots.links - released >= slots.limits.links) return makeRoom(strangersFull);
        return true;
    }

    /// Pushes out a link of the network that holds the most links, so that those of the networks least represented
    /// stay: a crowd, however many addresses and accounts it has, pushes out its own links first, unless it is
    /// spread over more networks than the players are. When every slot is taken, the newest idle link of that
    /// network goes, so that its longest-serving links stay; a logged-in link or a seat that does nothing is as idle
    /// as a stranger. When the strangers' share is full, its oldest idle stranger goes, so that strangers who flood
    /// in can only shorten each other's turns. A link that waits for the server goes only when its network has no
    /// idle one, so that a crowd's coming and going does not cut a player whose password waits for its check; but it
    /// is that network's link that goes, however many idle ones others hold: a crowd whose links all wait (every
    /// handshake waits) must not push out a smaller network's player. False when nobody can go.
    bool makeRoom(bool strangersOnly) {
        const auto now = link_clock::now();
        const auto counts = [&](const Slots::Entry& entry) {
            return !entry.occupant.expired() && (!strangersOnly || entry.stranger);
        };
        const auto idle = [&](const Slots::Entry& entry) {
            const auto occupant = entry.occupant.lock();
            return occupant && !occupant->waitsForServer() && now - occupant->since >= slots.limits.newcomerGrace;
        };
        // The most links, and of those the network whose newest came last.
        const auto rankNetwork = [&](const Slots::Occupants::Network& network) {
            int links = 0;
            std::uint64_t newest = 0;
            for (const auto& member : network.members) {
                if (!counts(member->item)) continue;
                ++links;
                newest = member->order;
            }
            return std::pair(links, newest);
        };
        // Of all slots the newest idle link, of the strangers' share the oldest; with none idle, the same of the rest.
        const auto rankLink = [&](const Slots::Occupants::Member& member) {
            const std::int64_t order = static_cast<std::int64_t>(member.order);
            return std::tuple(counts(member.item), idle(member.item), strangersOnly ? -order : order);
        };
        const auto victim = slots.occupants.choose(rankNetwork, rankLink);
        if (victim == slots.occupants.end() || !counts(victim->item)) return false;
        victim->item.occupant.lock()->evict();
        // Until its closing has been reported, it still counts among the links.
        ++released;
        asio::post(acceptor.get_executor(), [this] { --released; });
        return true;
    }

    /// A flood of handshakes from one address would take the serving thread from the players.
    bool mayArrive(const std::string& block) {
        const double now = link_clock::seconds();
        return slots.arrivals.of(block, now).spend(1, now);
    }

    /// Out of file descriptors, accepting at once would spin.
    void acceptLater() {
        pause.expires_after(std::chrono::milliseconds(100));
        pause.async_wait([this](std::error_code cancelled) {
            if (!cancelled) accept();
        });
    }

    asio::ssl::context tls{asio::ssl::context::tlsv13_server};
    tcp::acceptor acceptor;
    asio::steady_timer pause;
    LinkHandler& handler;
    std::shared_ptr<Slots> sharedSlots;
    Slots& slots = *sharedSlots;
    int released = 0;  ///< evicted strangers whose slots have yet to be given back
    asio::io_context& serving;
    /// Last, so that its thread stops before the rest goes.
    EventLoop shaking;
};

TlsListener::TlsListener(EventLoop& loop, const Address& address, const std::string& identityFile, LinkHandler& handler,
                         const LinkLimits& limits)
    : state_(std::make_unique<State>(loop.context(), handler, limits)) {
    ensureIdentity(identityFile);
    std::error_code error;
    state_->tls.use_certificate_chain_file(identityFile, error);
    if (!error) state_->tls.use_private_key_file(identityFile, asio::ssl::context::pem, error);
    if (error)
        throw std::runtime_error(fmt::format("Cannot use the certificate {}: {}", identityFile, error.message()));

    try {
        const auto found = tcp::resolver(loop.context()).resolve(address.host, std::to_string(address.port));
        state_->acceptor = tcp::acceptor(loop.context(), found.begin()->endpoint());
    } catch (const std::system_error& failure) {
        throw std::runtime_error(fmt::format("Cannot listen on {}: {}", address.text(), failure.code().message()));
    }
    state_->accept();
}

TlsListener::~TlsListener() = default;

Address TlsListener::address() const {
    const tcp::endpoint endpoint = state_->acceptor.local_endpoint();
    return {endpoint.address().to_string(), endpoint.port()};
}

}  // namespace hw
