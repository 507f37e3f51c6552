#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace hw {

/// A server closes the link of a client that sends a longer message.
constexpr std::size_t kLongestRequest = 64 * 1024;

enum class LinkState {
    Connecting,
    Open,
    Closed,     ///< never reached, or lost
    Untrusted,  ///< closed because the server's certificate is not the pinned one
};

/// What a link has received since it was last asked, and its state after the last of those messages.
struct LinkNews {
    std::vector<std::string> messages;
    LinkState state = LinkState::Connecting;

    bool ended() const { return state == LinkState::Closed || state == LinkState::Untrusted; }
};

/// A client's end of one ordered, reliable stream of messages. No call blocks; destroying it closes the stream.
class Link {
public:
    virtual ~Link() = default;
    /// May be called while still connecting.
    virtual void send(std::string message) = 0;
    virtual LinkNews poll() = 0;
};

/// The way to one server, be it inside this process or across the network. It outlives its links.
class Connector {
public:
    virtual ~Connector() = default;
    virtual std::unique_ptr<Link> connect() = 0;
};

/// Carries a link's news from the thread that receives them to the thread that polls.
class LinkInbox {
public:
    void add(std::string message) {
        const std::scoped_lock lock(mutex_);
        if (!news_.ended()) news_.messages.push_back(std::move(message));
    }
    /// A link that has ended stays so.
    void setState(LinkState state) {
        const std::scoped_lock lock(mutex_);
        if (!news_.ended()) news_.state = state;
    }
    LinkNews take() {
        const std::scoped_lock lock(mutex_);
        return {std::exchange(news_.messages, {}), news_.state};
    }

private:
    std::mutex mutex_;
    LinkNews news_;
};

/// The server's end of a link.
class Remote {
public:
    virtual ~Remote() = default;
    /// A message with a `topic` other than 0 replaces one of the same topic that still waits for a slow reader.
    virtual void send(std::string message, std::uint32_t topic) = 0;
    /// Closes once what was sent has gone out.
    virtual void close() = 0;
    /// The network address of the other end; empty inside the process.
    virtual std::string peerAddress() const { return {}; }
};
using RemotePtr = std::shared_ptr<Remote>;

/// What a transport reports to the server, always on the server's event loop and never from inside a `Remote` call.
class LinkHandler {
public:
    virtual ~LinkHandler() = default;
    virtual void opened(const RemotePtr& remote) = 0;
    virtual void received(const RemotePtr& remote, std::string message) = 0;
    virtual void closed(const RemotePtr& remote) = 0;
};

}  // namespace hw
