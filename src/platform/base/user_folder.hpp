#pragma once

#include <string>
#include <string_view>

namespace hw {

/// Where a program of ours keeps its files unless told otherwise: `name` under XDG_DATA_HOME, or under
/// ~/.local/share when that is not set.
std::string userDataFolder(std::string_view name);

}  // namespace hw
