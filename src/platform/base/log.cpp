/*
 * Prints log lines to stderr and passes each to the listeners, with one state made on first use.
 * The audience's mutex guards the printing, the level and the listeners alike.
 */
#include "platform/base/log.hpp"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>

namespace hw::Log {
namespace {

struct State {
    Audience audience;
    Level printed = Level::Info;
    spdlog::logger logger{"", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};

    State() {
        logger.set_pattern("%T %^%l%$: %v");
        // The logger lets everything through, so `printed` alone decides what appears.
        logger.set_level(spdlog::level::trace);
    }
};

State& state() {
    static State instance;
    return instance;
}

}  // namespace

void write(Level level, std::string_view message) {
    // Indexed by `Level`, so the order must match that enumeration.
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::trace, spdlog::level::info, spdlog::level::warn,
                                                     spdlog::level::err};
    // Keeps the printed order the same as the heard order. `tell` locks the mutex again, which
    // works because it is recursive.
    const std::scoped_lock lock(state().audience.mutex());
    if (level >= state().printed) state().logger.log(kLevels[static_cast<int>(level)], message);
    state().audience.tell(level, message);
}

void setPrintedLevel(Level level) {
    const std::scoped_lock lock(state().audience.mutex());
    state().printed = level;
}

Listener::Listener(Handler handler) : Audience::Listener(state().audience, std::move(handler)) {}

}  // namespace hw::Log
