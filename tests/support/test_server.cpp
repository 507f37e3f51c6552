#include "support/test_server.hpp"

#include "server/server.hpp"

namespace hw {

class TestServer::BreakableLink final : public Link {
public:
    explicit BreakableLink(TestServer& owner) : owner_(owner), link_(owner.embedded_.connect()) {}

    void send(std::string message) override {
        if (works()) link_->send(std::move(message));
    }
    LinkNews poll() override { return works() ? link_->poll() : LinkNews{.state = LinkState::Closed}; }

private:
    bool works() {
        if (!owner_.reachable_) link_.reset();
        return link_ != nullptr;
    }

    TestServer& owner_;
    std::unique_ptr<Link> link_;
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
    embedded_.post([&](server::Server& server) { refusal = server.perform(job); });
    if (refusal) throw std::runtime_error("the server refused the job: " + refusal->subject + " " + refusal->word);
}

void TestServer::announceShutdown(int minutes) {
    embedded_.post([minutes](server::Server& server) { server.announceShutdown(minutes); });
}

}  // namespace hw
