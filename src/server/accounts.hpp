#pragma once

#include "server/context.hpp"

namespace hw::server {

/// Notes the time for the offline income; the player's friends and party are told later, unless the player is
/// back by then.
void logOut(Context& context, Session& session);
void noteSeen(Context& context, const std::string& account);
void noteSeen(Context& context, const std::string& account, std::int64_t now);
/// Tells of those who logged out long enough ago and have not come back since.
void tellDepartures(Context& context, std::int64_t now);

}  // namespace hw::server
