#include "platform/storage/home_folder.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/base/user_folder.hpp"

namespace hw {

HomeFolder::HomeFolder(std::string path) : path_(std::move(path)) {
    std::error_code error;
    std::filesystem::create_directories(path_, error);
    if (!error && access(path_.c_str(), W_OK) == 0) {
        lock_ = open(file("game.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }
    if (lock_ < 0) {
        const std::string reason = error ? error.message() : std::strerror(errno);
        throw std::runtime_error(fmt::format("Cannot write to the home folder {}: {}", path_, reason));
    }
    if (flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        close(lock_);
        throw std::runtime_error(
            fmt::format("Another game is using the home folder {}; close it, or choose another with --home", path_));
    }
}

HomeFolder::~HomeFolder() {
    close(lock_);
}

std::string HomeFolder::defaultPath() {
    return userDataFolder("hearthwall");
}

}  // namespace hw
