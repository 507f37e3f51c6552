/*
 * Wraps an in-process server so that a test can cut, freeze or delay its links. Each link queues
 * what its client sends and measures delay in its own polls, while the switches and the record of
 * sent messages live in the owner, which therefore has to outlive its links.
 */
#include "support/test_server.hpp"

#include <deque>

#include "server/server.hpp"

namespace hw {

class TestServer::BreakableLink final : public Link {
public:
    explicit BreakableLink(TestServer& owner) : owner_(owner), link_(owner.embedded_.connect()) {}

    // Whatever the lag still holds back goes out before the link ends.
    ~BreakableLink() override { deliver(INT64_MAX); }

    void send(std::string message) override {
        owner_.sent_.push_back(message);
        // With a lag of 2, a message sent after poll 5 is due at poll 7; without lag it goes out
        // at once.
        underWay_.push_back({std::move(message), polls_ + owner_.lag_});
        deliver(polls_);
    }
    LinkNews poll() override {
        deliver(++polls_);
        if (!works()) return {.state = LinkState::Closed};
        // A hung server lets a new link wait for its greeting.
        if (owner_.frozen_) return {.state = opened_ ? LinkState::Open : LinkState::Connecting};
        LinkNews news = link_->poll();
        opened_ = opened_ || news.state == LinkState::Open;
        return news;
    }

private:
    struct Letter {
        std::string message;
        std::int64_t due;
    };

    // Keeps the sending order by stopping at the first letter that is not due, so a later one with
    // a shorter lag waits behind it. Freezing keeps letters queued, while a lost link drops them.
    void deliver(std::int64_t until) {
        if (owner_.frozen_) return;
        for (; !underWay_.empty() && underWay_.front().due <= until; underWay_.pop_front()) {
            if (works()) link_->send(std::move(underWay_.front().message));
        }
    }
    // Dropping the inner link is final: this one stays closed even when the server is reachable
    // again, and the client has to connect anew.
    bool works() {
        if (!owner_.reachable_) link_.reset();
        return link_ != nullptr;
    }

    TestServer& owner_;
    std::unique_ptr<Link> link_;
    std::deque<Letter> underWay_;
    std::int64_t polls_ = 0;
    bool opened_ = false;
};

TestServer::TestServer(std::string databaseFile)
    : embedded_({.databaseFile = std::move(databaseFile),
                 .clock = [this] { return now(); },
                 .threaded = false,
                 .passwordCost = 4}) {}

std::unique_ptr<Link> TestServer::connect() {
    return std::make_unique<BreakableLink>(*this);
}

std::string TestServer::seed(const AccountSeed& account) {
    return TestClient(*this, account).userId();
}

void TestServer::perform(const std::function<void(server::Context&)>& job) {
    std::optional<server::Refusal> refusal;
    // Without threads the job has run when this returns, so the refusal can be read at once.
    embedded_.post([&](server::Server& server) { refusal = server.perform(job); });
    if (refusal) throw std::runtime_error("the server refused the job: " + refusal->subject + " " + refusal->word);
}

void TestServer::announceShutdown(int minutes) {
    embedded_.post([minutes](server::Server& server) { server.announceShutdown(minutes); });
}

}  // namespace hw
