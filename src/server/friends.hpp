#pragma once

#include "server/database.hpp"

namespace hw::server {

/// The accounts of accepted friends.
std::vector<std::string> friendsOf(Database& db, const std::string& account);

}  // namespace hw::server
