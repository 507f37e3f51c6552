#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/audience.hpp"

/// The log. An error means a bug in code or data, and fails any test; what can go wrong in ordinary
/// play (a refused request, a lost connection) is a warning. Safe to call from any thread.
namespace hw::Log {

enum class Level { Trace, Info, Warning, Error };

void write(Level level, std::string_view message);
/// Lines below this level are not printed; listeners still hear them.
void setPrintedLevel(Level level);

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void warn(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

using Audience = hw::Audience<Level, std::string_view>;

/// Hears every line while it lives, on the thread that wrote it, one line at a time.
class Listener : public Audience::Listener {
public:
    using Handler = Audience::Handler;

    explicit Listener(Handler handler);
};

}  // namespace hw::Log
