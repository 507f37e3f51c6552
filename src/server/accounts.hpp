#pragma once

#include <functional>

#include "server/context.hpp"

namespace hw::server {

/// Whether another account's kingdom name looks like one with this skeleton (see `lookAlikeSkeleton`).
bool displayNameTaken(Database& db, const std::string& skeleton, const std::string& asker);
/// Notes the time for the offline income; the player's friends and party are told later, unless the player is
/// back by then.
void logOut(Context& context, Session& session);
void noteSeen(Context& context, const std::string& account);
void noteSeen(Context& context, const std::string& account, std::int64_t now);
/// Tells of those who logged out long enough ago and have not come back since. One who still holds a seat on the
/// relay has not left: a stalled line outlasts the session's silence, but the seat may sit quiet, and the player is
/// told of only once the seat is given up too.
void tellDepartures(Context& context, std::int64_t now, const std::function<bool(const std::string&)>& isSeated);

}  // namespace hw::server
