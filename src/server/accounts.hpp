#pragma once

#include "server/context.hpp"

namespace hw::server {

/// Tells the player's friends and party, and notes the time for the offline income.
void logOut(Context& context, Session& session);
void noteSeen(Context& context, const std::string& account);

}  // namespace hw::server
