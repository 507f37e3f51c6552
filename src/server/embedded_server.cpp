/*
 * Joins a game to a server in the same process by way of an event loop. What a link sends is
 * posted to the loop as a job for the server, and what the server sends back waits in an inbox
 * until the link is polled. Without a background thread, each post also runs the loop on the
 * caller's thread.
 */
#include "server/embedded_server.hpp"

#include "server/server.hpp"

namespace hw {
namespace {

using server::Server;

struct LocalRemote final : Remote {
    void send(std::string message, const Sending&) override { inbox.add(std::move(message)); }
    void close() override { inbox.setState(LinkState::Closed); }

    LinkInbox inbox;
};

}  // namespace

class EmbeddedServer::LocalLink final : public Link {
public:
    explicit LocalLink(EmbeddedServer& owner) : owner_(owner) {
        remote_->inbox.setState(LinkState::Open);
        followClock();
        owner_.post([remote = remote_](Server& server) { server.opened(remote); });
    }
    ~LocalLink() override {
        // The job shares ownership of the remote, so the inbox outlives the link until the server
        // has handled the closing.
        owner_.post([remote = remote_](Server& server) { server.closed(remote); });
    }

    void send(std::string message) override {
        owner_.post([remote = remote_, message = std::move(message)](Server& server) mutable {
            server.received(remote, std::move(message));
        });
    }
    LinkNews poll() override {
        followClock();
        return remote_->inbox.take();
    }

private:
    void followClock() {
        // Without a thread the tick has run before this returns, so a poll takes the inbox after
        // it.
        if (!owner_.threaded_) owner_.post(&Server::tick);
    }

    EmbeddedServer& owner_;
    std::shared_ptr<LocalRemote> remote_ = std::make_shared<LocalRemote>();
};

EmbeddedServer::EmbeddedServer(server::Options options)
    : threaded_(options.threaded),
      loop_(std::make_unique<EventLoop>()),
      server_(std::make_unique<Server>(*loop_, std::move(options))) {
    if (threaded_) loop_->runInBackground();
}

EmbeddedServer::~EmbeddedServer() {
    loop_->stop();
    // Jobs still queued run here, while the server that they refer to still exists.
    loop_->runReady();
}

std::unique_ptr<Link> EmbeddedServer::connect() {
    return std::make_unique<LocalLink>(*this);
}

void EmbeddedServer::post(std::function<void(Server&)> job) {
    loop_->post([this, job = std::move(job)] { job(*server_); });
    if (!threaded_) loop_->runReady();
}

}  // namespace hw
