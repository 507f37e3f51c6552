#pragma once

#include "server/character.hpp"

namespace hw::server {

/// Makes the computer's players of data/server/rivals.json anew, so that a lone player has rankings and opponents.
/// Each has one character, under `key`: the first of `characterKeys`, as a player's first.
void seedRivals(Database& db, const std::string& key);

/// Gives a character the gear, spells, kingdom and deck that a rival of its job has at `level`.
void outfit(Character& character, int level);

}  // namespace hw::server
