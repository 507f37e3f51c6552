#include "platform/base/log.hpp"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>

namespace hw::Log {
namespace {

struct State {
    std::recursive_mutex mutex;
    std::vector<Listener::Handler*> handlers;
    Level printed = Level::Info;
    spdlog::logger logger{"", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};

    State() {
        logger.set_pattern("%T %^%l%$: %v");
        logger.set_level(spdlog::level::trace);
    }
};

State& state() {
    static State instance;
    return instance;
}

}  // namespace

void write(Level level, std::string_view message) {
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::trace, spdlog::level::info, spdlog::level::warn,
                                                     spdlog::level::err};
    const std::scoped_lock lock(state().mutex);
    if (level >= state().printed) state().logger.log(kLevels[static_cast<int>(level)], message);
    for (Listener::Handler* handler : state().handlers) (*handler)(level, message);
}

void setPrintedLevel(Level level) {
    const std::scoped_lock lock(state().mutex);
    state().printed = level;
}

Listener::Listener(Handler handler) : handler_(std::move(handler)) {
    const std::scoped_lock lock(state().mutex);
    state().handlers.push_back(&handler_);
}

Listener::~Listener() {
    const std::scoped_lock lock(state().mutex);
    std::erase(state().handlers, &handler_);
}

}  // namespace hw::Log
