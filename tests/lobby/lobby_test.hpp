/*
 * Gives the lobby tests a running game, direct reach into its state and shortcuts for longer runs
 * of clicks. The accessors go through hub() on every call, so they follow a restart instead of
 * holding on to old objects. The click helpers start from a window that is already open, so a test
 * opens the menu first.
 */
#pragma once

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/storage/localization.hpp"
#include "support/game/game_test.hpp"

namespace hw {

/// The whole game, with short ways to the lobby's state.
class Lobby : public GameTest {
protected:
    static UIManager& lobby() { return *hub().uIManager; }
    static CostumeManager& collection() { return *lobby().costumeManager; }
    static PlayerInfo& hero() { return *hub().playerInfo; }
    // Refers to the slot's own pointer and changes with it; to remember an item, copy the ItemPtr.
    static const ItemPtr& weapon() { return lobby().Equip[0]->uIItemInfo; }

    /// A warrior who owns nothing but the money, which keeps the tutorial and the starter weapon away.
    void startBare(int level = 1, int gold = 0, int gems = 1) {
        player.startAs({.userName = "Ann", .level = level, .gold = gold, .gems = gems, .outfitted = false});
    }

    // The name has to be one from the equipment table. The shared row stays unchanged, since
    // performance is set on a separate roll.
    static UIItemInfo makeItem(std::string_view name, float performance = 1) {
        const UIItemInfo& row = *lobby().EquipmentDatabase->GetByName(name);
        LighItemInfo roll(row);
        roll.MainPerformance = performance;
        return row.DeepCopy(roll);
    }

    static void wear(std::string_view name) { lobby().equipment(std::make_shared<UIItemInfo>(makeItem(name)), {}); }

    // A slot counts when ConfirmItem() is false, so true stands for a free slot here.
    static int itemsInBag() {
        return static_cast<int>(
            std::ranges::count_if(lobby().Inventory, [](const Ref<SlotItem>& slot) { return !slot->ConfirmItem(); }));
    }

    void clickBagSlot(int index) { player.click(Ref<Object>(lobby().Inventory[index]->object())); }
    bool seesTerm(std::string_view key) { return player.sees(term(key)); }

    /// From the open inventory to the box's result.
    void openBox(const std::string& name) {
        player.click("InventoryWindow/Tabs/Tab2");
        player.click("Boxes/" + name);
        player.click("InventoryWindow/Box/Open");
        player.waitUntilShown("BoxResult");
    }

    void redeem(const std::string& code) {
        player.type("CouponWindow/Code", code);
        player.click("CouponWindow/Redeem");
        player.waitUntil([] { return !lobby().Couponing; });
    }
};

}  // namespace hw
