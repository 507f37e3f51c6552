#pragma once

#include "platform/base/log.hpp"

namespace hw {

/// The game's front to the log.
class Debug {
public:
    static void Log(std::string_view message) { hw::Log::write(hw::Log::Level::Info, message); }
    /// For what may be said every frame; not printed unless asked for.
    static void Trace(std::string_view message) { hw::Log::write(hw::Log::Level::Trace, message); }

    static constexpr bool isDebugBuild() {
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    }
};

}  // namespace hw
