#pragma once

#include "platform/base/list.hpp"
#include "server/embedded_server.hpp"
#include "support/test_client.hpp"

namespace hw {

/// The real server without threads and on a clock that the test moves. Whatever a client sends is handled
/// inside that call, so a world gets its answer in the next frame: `world.install<BackendClient>(server)`.
class TestServer final : public Connector {
public:
    /// Without a file the data last as long as this object.
    explicit TestServer(std::string databaseFile = {});

    std::unique_ptr<Link> connect() override;

    /// Milliseconds since 1970. The clock starts where a world's calendar does, and stands still unless moved.
    std::int64_t now() const { return (source_ ? source_() : kStart) + offset_; }
    void advance(double seconds) { offset_ += static_cast<std::int64_t>(seconds * 1000); }
    /// Lets another clock, such as the world's calendar, drive this one. `advance` still adds to it.
    void follow(std::function<std::int64_t()> source) { source_ = std::move(source); }

    /// While it is not, every link ends at its next poll and nothing sent arrives.
    void setReachable(bool reachable) { reachable_ = reachable; }
    /// While it is, as with a server that hangs, links stay open but nothing arrives either way.
    void setFrozen(bool frozen) { frozen_ = frozen; }
    /// What a client sends arrives only after so many of its polls, which for a game are frames.
    void setLag(int polls) { lag_ = polls; }
    /// Every message that a client has sent since the last call, as it was sent.
    List<std::string> takeSent() { return std::exchange(sent_, {}); }

    /// Prepares an account with one hero, and returns its user id.
    std::string seed(const AccountSeed& account);
    /// Works on the server's data as an operator would, say to send mail.
    void perform(const std::function<void(server::Context&)>& job);
    void announceShutdown(int minutes);

private:
    class BreakableLink;
    static constexpr std::int64_t kStart = 1'767'600'000'000;

    std::function<std::int64_t()> source_;
    std::int64_t offset_ = 0;
    bool reachable_ = true;
    bool frozen_ = false;
    int lag_ = 0;
    List<std::string> sent_;
    EmbeddedServer embedded_;
};

}  // namespace hw
