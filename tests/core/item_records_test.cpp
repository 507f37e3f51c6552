/*
 * Follows an item from its roll to its save and back, then checks the tables that rolls are made
 * from. A table row gives the fixed fields and a roll the varying ones; DeepCopy joins them,
 * LighItemInfo is the form that is saved, and ItemDummy is a snapshot for comparing two items. The
 * ItemRecords tests use small rows built in place. The ShippedTables tests load the game's own
 * data, so an edit to a table can fail them.
 */
#include "core/costume_table.hpp"
#include "core/item_tables.hpp"
#include "core/relic_table.hpp"
#include "core/slot_snapshots.hpp"
#include "platform/base/data_files.hpp"
#include "platform/scene/fields.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/theme.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

using enum SecondaryAbility;

const UIItemInfo kRow{.Name = "Cap", .ID = 7, .Quality = UIItemQuality::Rare, .Main = {MainAbility::ARMOR, 10, 1}};

// A new copy on each call, so a test may change its item freely. The arguments after the first
// ability and the list of others are the main performance, the set, the gem values and the
// reinforcement.
UIItemInfo rolledCap() {
    return kRow.DeepCopy(SpwanIteminfo({AVOIDANCE, 3, 1}, {{FIREATK, 180, 0.55f}}, 1.25f, 2, {0}, 4));
}

TEST(ItemRecords, AnItemSurvivesItsSave) {
    const UIItemInfo item = rolledCap();
    // The row's 10 times the rolled 1.25 is 12.5, and the fraction is dropped.
    EXPECT_EQ(item.Main.Value, 12);
    const std::string wire = toJson(LighItemInfo(item)).dump();
    // Abity, Value and Performance are parallel lists: the first ability, 4, has the value 3.0 and
    // the performance 1.0. The ID is not saved.
    EXPECT_EQ(Json::parse(wire), Json::parse(R"({"type": "LighItemInfo", "Name": "Cap", "Quality": 3,
        "MainPerformance": 1.25, "Abity": [4, 14], "Value": [3.0, 180.0], "GemValue": [0], "SetInt": 2, "Reinforce": 4,
        "Performance": [1.0, 0.55]})"));
    // Loading lays the saved part over the row again, which brings back the ID. Comparing
    // snapshots then covers the whole item at once.
    EXPECT_EQ(ItemDummy(kRow.DeepCopy(fromJson<LighItemInfo>(Json::parse(wire)))), ItemDummy(item));
}

TEST(ItemRecords, AnIllFormedSaveReadsAsZeros) {
    // Abity names two abilities, but Value has one entry and Performance is absent: what is
    // missing reads as 0 and never past a list's end. The row's quality wins over the saved 5, and
    // the unknown set 99 becomes NONE.
    const UIItemInfo item = kRow.DeepCopy(
        fromJson<LighItemInfo>(Json::parse(R"({"Quality": 5, "Abity": [4, 14], "Value": [3], "SetInt": 99})")));
    ASSERT_EQ(item.SECOND.count(), 2);
    EXPECT_EQ(std::pair(item.SECOND[1].Value, item.SECOND[0].ItemPerformance), std::pair(0.f, 0.f));
    EXPECT_EQ(std::pair(item.Quality, item.iTEMSEST), std::pair(UIItemQuality::Rare, ITEMSEST::NONE));
}

TEST(ItemRecords, ASnapshotNoticesEveryChange) {
    const ItemDummy snapshot(rolledCap());
    EXPECT_TRUE(snapshot.CompareItem(rolledCap()));
    EXPECT_FALSE(ItemDummy().CompareItem(rolledCap()));
    // Each change touches one thing only, so a field that CompareItem() forgets fails its own
    // case. The gem added is another 0, which only a comparison of lengths can notice.
    const std::function<void(UIItemInfo&)> changes[] = {
        [](UIItemInfo& item) { ++item.ID; },
        [](UIItemInfo& item) { ++item.Reinforce; },
        [](UIItemInfo& item) { ++item.Main.Value; },
        [](UIItemInfo& item) { item.GemValue.push_back(0); },
        [](UIItemInfo& item) { item.iTEMSEST = ITEMSEST::NONE; },
        [](UIItemInfo& item) { item.SECOND[1].ItemPerformance = 0.6f; },
        [](UIItemInfo& item) { item.SECOND.pop_back(); },
    };
    for (const auto& change : changes) {
        // Starts from an unchanged cap every time, so that an earlier change cannot hide a later
        // one.
        UIItemInfo item = rolledCap();
        change(item);
        // The pointer difference prints the index of the change that went unnoticed.
        EXPECT_FALSE(snapshot.CompareItem(item)) << &change - changes;
    }
}

TEST(ItemRecords, AWeaponFallsBackToAnyKindOfItsQuality) {
    using enum UIItemQuality;
    const UIItemDatabase table{{
        {.Name = "Staff", .Quality = Rare, .EquipType = ItemType::WEAPONE, .weaponType = WeaponType::STAFF},
        {.Name = "Bow", .Quality = Rare, .EquipType = ItemType::WEAPONE, .weaponType = WeaponType::BOW},
    }};
    EXPECT_EQ(table.GetbyType(ItemType::WEAPONE, Rare, weaponOfJob(2))->Name, "Bow");
    // No weapon in the table suits job 5, so the first Rare one is taken. The fallback crosses
    // neither quality nor slot: the Epic and HELM lookups below find nothing.
    EXPECT_EQ(table.GetbyType(ItemType::WEAPONE, Rare, weaponOfJob(5))->Name, "Staff");
    EXPECT_FALSE(table.GetbyType(ItemType::WEAPONE, Epic, WeaponType::BOW));
    EXPECT_FALSE(table.GetbyType(ItemType::HELM, Rare, WeaponType::BOW));
    // Neither row is marked PVP, and this lookup does not fall back to an ordinary one.
    EXPECT_FALSE(table.getByPVP(ItemType::WEAPONE, WeaponType::BOW));
}

TEST(ItemRecords, CostumesAreSavedByTheirOwnedParts) {
    const CostumeInfo row{.Costume = {{}, {}, {true}}};
    // Ownership comes from the list passed in, not from the row: the row's third part is marked
    // true, yet ends up false because the list has only two entries.
    const List<CostumeObject> parts = row.Deep({false, true}).Costume;
    EXPECT_EQ(std::tuple(parts[0].isIt, parts[1].isIt, parts[2].isIt), std::tuple(false, true, false));

    SaveCostume save;
    // Owned part numbers are joined with a slash, {0, 2, 5} as "0/2/5". Name and List run in
    // parallel, so an entry must stay at the same index in both.
    save.addList({0, 2, 5}, "Knight");
    save.addList({1}, "Ranger");
    EXPECT_EQ(toJson(save).dump(),
              R"({"type":"SaveCostume","Name":["Knight","Ranger"],"List":["0/2/5","1"],"EquipName":""})");
}

class ShippedTables : public WorldTest {
protected:
    // Takes several term keys joined by a slash and looks up each. An empty icon source or an
    // empty text counts as missing.
    static void expectShowable(const std::string& icon, const std::string& terms) {
        EXPECT_NE(Theme::get().source(icon), "") << icon;
        for (const std::string& key : split(terms, '/')) EXPECT_NE(term(key), "") << key;
    }

    Asset<UIItemDatabase> equipment = loadAsset<UIItemDatabase>("tables/items");
};

TEST_F(ShippedTables, HoldAnItemForEveryRoll) {
    for (int job = 1; job <= 4; ++job) {
        const WeaponType weapon = weaponOfJob(job);
        for (int slot = 0; slot < enumCount<ItemType>(); ++slot) {
            const auto type = static_cast<ItemType>(slot);
            EXPECT_TRUE(equipment->getByPVP(type, weapon));
            // Runs from 0 to Legendary; CRIME lies beyond and needs no rows.
            for (int quality = 0; quality <= toInt(UIItemQuality::Legendary); ++quality) {
                const UIItemInfo* row = equipment->GetbyType(type, static_cast<UIItemQuality>(quality), weapon);
                // An assertion, because the next line reads through the pointer.
                ASSERT_TRUE(row && !row->PVP && !row->SECOND.empty());
                // GetbyType() would quietly fall back to another kind of weapon, so the kind is
                // checked here to show that each job has its own at every quality.
                EXPECT_TRUE(type != ItemType::WEAPONE || row->weaponType == weapon);
            }
        }
        // Get() with the weapon type's number must lead to that weapon's row of quality 0, which
        // ties the table to the enum's numbering.
        EXPECT_EQ(equipment->Get(toInt(weapon)).Name, equipment->GetbyType(ItemType::WEAPONE, {}, weapon)->Name);
    }
}

TEST_F(ShippedTables, HoldTheRivalsEquipment) {
    const Json& rivals = DataFiles::read("server/rivals");
    // A copy, since the jobs' weapons are added to the armour pieces to make one list of 13.
    Json pieces = rivals["armour"];
    for (const Json& job : rivals["jobs"].items()) pieces.push(job["weapon"]);
    ASSERT_EQ(pieces.size(), 13);
    for (const Json& piece : pieces.items()) {
        // A piece's name holds a {quality} placeholder. Every quality name put in its place must
        // give an item that exists.
        for (const Json& quality : rivals["qualityNames"].items())
            EXPECT_TRUE(equipment->GetByName(replaceAll(piece.asString(), "{quality}", quality.asString())))
                << piece.dump();
    }
}

TEST_F(ShippedTables, EveryRowHasItsOwnKeyAnIconAndItsTerms) {
    for (const UIItemInfo& row : equipment->items) {
        // Compares addresses, not contents: a second row with the same ID or name would be
        // answered with another row than itself.
        EXPECT_TRUE(equipment->GetByID(row.ID) == &row && equipment->GetByName(row.Name) == &row) << row.Name;
        expectShowable(row.Icon, row.Name + "/" + row.Description);
    }
    for (const itemETCinfo& row : loadAsset<UIItemETCDatabase>("tables/materials")->items)
        expectShowable(row.Icon, row.Name + "/" + row.Description);
    for (const CostumeInfo& row : loadAsset<CostumeDatabase>("tables/costumes")->costume)
        expectShowable(row.Icon, row.Name + "/" + row.Description);
    for (const RelicsInfo& row : loadAsset<RelicsDatabase>("tables/relics")->Relics) {
        expectShowable(row.Icon, row.Name);
        // The text behind a relic's name must itself have two parts, split by a slash.
        EXPECT_EQ(split(term(row.Name), '/').size(), 2u) << row.Name;
    }
}

}  // namespace
}  // namespace hw
