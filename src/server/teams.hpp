#pragma once

#include "server/database.hpp"

// There are two kinds of team. A party has its owner's user id as its id and outlives logins;
// a world team is a chat room that holds only players who are online. A party is joined only on its owner's
// invitation, unless its owner made it open; a world team is open to all.

namespace hw::server {

/// The id of the account's party; empty for none.
std::string partyOf(Database& db, const std::string& account);
/// In the order of joining.
std::vector<std::string> membersOf(Database& db, const std::string& team);
/// Lets the account join the party once.
void invite(Database& db, const std::string& party, const std::string& account);
/// Whether the account was invited; the invitation ends.
bool withdrawInvitation(Database& db, const std::string& party, const std::string& account);
void leaveWorldTeams(Database& db, const std::string& account);
void dropWorldTeams(Database& db);

}  // namespace hw::server
