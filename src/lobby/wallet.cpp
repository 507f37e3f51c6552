/*
 * Finds a held amount by id; ids other than gold and gems count as materials.
 */
#include "lobby/wallet.hpp"

#include "core/gamemanger.hpp"
#include "lobby/lobby_rules.hpp"
#include "lobby/ui_manager.hpp"

namespace hw {

int amountHeld(std::string_view id) {
    if (id == kGoldId) return hub().getGold();
    return id == kGemId ? hub().getGem() : hub().uIManager->materialCount(id);
}

}  // namespace hw
