#pragma once

#include <string>
#include <string_view>

namespace hw {

/// The folder with one player's files, locked against a second game for as long as this lives.
class HomeFolder {
public:
    /// Makes the folder if need be. Throws std::runtime_error, with a line for the player, when it
    /// cannot be written or is in use.
    explicit HomeFolder(std::string path);
    ~HomeFolder();
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;

    /// "hearthwall" under XDG_DATA_HOME.
    static std::string defaultPath();

    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
    int lock_ = -1;
};

}  // namespace hw
