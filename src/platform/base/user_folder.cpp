/*
 * Builds the path from the environment alone and creates nothing on disk; an empty XDG_DATA_HOME
 * counts as unset, and without HOME the path is relative.
 */
#include "platform/base/user_folder.hpp"

#include <cstdlib>

namespace hw {

std::string userDataFolder(std::string_view name) {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data) return std::string(data) + "/" + std::string(name);
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/" + std::string(name);
}

}  // namespace hw
