#pragma once

#include <functional>

#include "platform/net/link.hpp"
#include "server/context.hpp"

namespace hw {

class EventLoop;
namespace server {
class Server;
}

/// The server inside the game's own process, for a lone player: `EmbeddedServer({.databaseFile = path})`.
/// It works on a thread of its own, so the disk never holds up a frame, and it finishes what was sent before it ends.
class EmbeddedServer final : public Connector {
public:
    /// Throws `std::runtime_error` with one clear line when the database cannot be used.
    explicit EmbeddedServer(server::Options options);
    ~EmbeddedServer() override;

    std::unique_ptr<Link> connect() override;
    /// Runs a job on the server's thread; without threads, before this returns.
    void post(std::function<void(server::Server&)> job);

private:
    class LocalLink;

    bool threaded_;
    std::unique_ptr<EventLoop> loop_;
    std::unique_ptr<server::Server> server_;
};

}  // namespace hw
