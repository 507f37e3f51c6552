#pragma once

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

namespace hw {

/// Everyone who hears one kind of news while they live, told on whichever thread has it. Each listener hears one
/// piece at a time, and a handler may itself tell news.
template <class... News>
class Audience {
public:
    using Handler = std::function<void(News...)>;

    /// Hears the audience's news from its making to its end.
    class Listener {
    public:
        Listener(Audience& audience, Handler handler) : audience_(audience), handler_(std::move(handler)) {
            const std::scoped_lock lock(audience_.mutex_);
            audience_.handlers_.push_back(&handler_);
        }
        ~Listener() {
            const std::scoped_lock lock(audience_.mutex_);
            std::erase(audience_.handlers_, &handler_);
        }
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;

    private:
        Audience& audience_;
        Handler handler_;
    };

    void tell(News... news) {
        const std::scoped_lock lock(mutex_);
        for (Handler* handler : handlers_) (*handler)(news...);
    }

    /// Held while news is told; a teller that takes it first does its own work in the same turn.
    std::recursive_mutex& mutex() { return mutex_; }

private:
    std::recursive_mutex mutex_;
    std::vector<Handler*> handlers_;
};

}  // namespace hw
