// The server knows nothing of the game's tables, so this keeps data/server/rivals.json in step with them.

#include "core/item_tables.hpp"
#include "platform/scene/fields.hpp"
#include "support/test_server.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

using Rivals = WorldTest;

// Asks the server as a client would: the ranking gives each rival's ids, and these fetch the
// character and then the gear.
TEST_F(Rivals, WearItemsOfTheTableAndTheWeaponOfTheirJob) {
    // Indexed by job less one, as jobs count from 1: job 2 reads entry 1, the bow.
    constexpr WeaponType kWeaponOfJob[] = {WeaponType::TWOHAND, WeaponType::BOW, WeaponType::ONEHAND,
                                           WeaponType::STAFF};
    const auto table = loadAsset<UIItemDatabase>("tables/items");
    TestServer server;
    TestClient ann(server, {.userName = "Ann"});
    const Json ranking = ann.event("GETSUNWI")["Rank"]["data"];
    // An empty ranking would let the loop pass without a single comparison.
    ASSERT_GT(ranking.size(), 0);
    for (const Json& entry : ranking.items()) {
        const Json rival =
            ann.event("getCharacter", {{"ID", entry["userId"]}, {"StringNumber", entry["Number"]}})["infolist"];
        const Json gear = ann.event("GPI", {{"ID", entry["userId"]}, {"NickName", rival["NickName"]}})["inventoryList"];
        for (const auto& [slot, held] : gear.members()) {
            const UIItemInfo* row = table->GetByName(held["ITEM"]["Name"].asString());
            // Ends the test on a name that the table lacks, since the row is read right after.
            ASSERT_TRUE(row) << held.dump();
            // Holds both ways: slot 0 has a weapon, and no other slot may have one.
            EXPECT_EQ(row->EquipType == ItemType::WEAPONE, slot == "0");
            if (slot != "0") continue;
            EXPECT_EQ(row->weaponType, kWeaponOfJob[rival["CharacterAttriBute"]["Job"].asInt() - 1]);
        }
    }
}

}  // namespace
}  // namespace hw
