#pragma once

#include "platform/base/log.hpp"

namespace hw {

/// The game's front to the log.
class Debug {
public:
    static void Log(std::string_view message) { hw::Log::write(hw::Log::Level::Info, message); }

    static constexpr bool isDebugBuild() {
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    }
};

}  // namespace hw
