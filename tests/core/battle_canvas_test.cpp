/*
 * Loads the real canvas and loot assets and checks what a battle request leaves behind: visuals
 * taken from pools, and rewards tallied in saveRewards. The tests call the canvas directly, then
 * count active pool children or look up a reward by name. Loot draws are made predictable by
 * replacing a table with a single entry. The hub and network manager sit on an inactive object, so
 * the fixture fills in their static pointers and links itself.
 */
#include "backend/network_manager.hpp"
#include "core/dropped_loot.hpp"
#include "core/gamemanger.hpp"
#include "core/item_tables.hpp"
#include "core/pooled_feedback.hpp"
#include "core/rarity_colors.hpp"
#include "core/relic_table.hpp"
#include "core/show_damage.hpp"
#include "core/sound_manager.hpp"
#include "core/treasure_chest.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/warrior.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "support/test_player.hpp"
#include "support/world_test.hpp"
#include "town/demo_add_chat_message.hpp"

namespace hw {
namespace {

/// The shipped canvas and loot tables, beside a hub that never starts.
class BattleCanvas : public WorldTest {
protected:
    // root, canvas and loot already exist when this body runs, so the hub can be pointed at them.
    // The static Gamemanger pointer is assigned before the first hub() call because the lines
    // after it fill in that same object.
    BattleCanvas() {
        const Ref<Object> managers = buildObject(R"({"active": false, "Gamemanger": {}, "AudioSource": {},
            "SoundManager": {"FxSource": ["."]},
            "RarityColors": {"Rare": "#4a9dff", "Epic": "#c267ff", "Legendary": "#ffa22e"}})");
        Gamemanger::gamemanger = managers->get<Gamemanger>();
        hub().soundManager = managers->get<SoundManager>();
        hub().rarityColors = managers->get<RarityColors>();
        hub().uIManager = managers->add<UIManager>();
        hub().uIManager->EquipmentDatabase = loadAsset<UIItemDatabase>("tables/items");
        hub().LootTable = &loot;
        // Tests write relic bonuses by row index, so the rows must exist beforehand.
        hub().RelicsValue.resize(2);
        // Nine units from the origin, so that drops spawned at here are not under the player.
        hub().Player =
            buildObject(R"({"tag": "Player", "layer": "user", "position": [-9, 0, 0], "SphereCollider": {}})");
        NetworkManager::networkManager = managers->add<NetworkManager>();
        NetworkManager::networkManager->Chatmessage = managers->add<Demo_AddChatMessage>();
        buildObject(R"({"base": "scenes/samples/land"})");
    }

    // Counts only direct children of the named pool, by their own active flag. The name must exist
    // under the canvas, as the result of find is used unchecked.
    int activeIn(std::string_view pool) const {
        return static_cast<int>(std::ranges::count_if(canvas.object().find(pool)->childList(), &Object::activeSelf));
    }
    // Returns the amount of the first reward with this name, or 0 if there is none. Tests that add
    // up successive requests therefore also require equal names to share one entry.
    int recorded(std::string_view name) const {
        const auto found = std::ranges::find(canvas.saveRewards, name, &SaveReward::Name);
        return found == canvas.saveRewards.end() ? 0 : found->Num;
    }

    Ref<Object> root = buildObject(R"({"base": "scenes/main/loot"})");
    ShowDamage& canvas = *root->getInChildren<ShowDamage>();
    TreasureChest& loot = *root->getInChildren<TreasureChest>();
    TestPlayer player;
    const Vec3 here{0};
};

TEST_F(BattleCanvas, EveryPoolShowsAndFreesItself) {
    canvas.request_Damage({-12, 2, 8}, 128);
    canvas.request_CriDamage({-6, 2, 8}, 3071);
    canvas.request_AllyDamage({0, 2, 8}, 42);
    canvas.Request_AllyHill({6, 2, 8}, 10613);
    canvas.Request_EnemyHill({12, 2, 8}, 15);
    canvas.request_GoldText({-10, 0, 0}, 33);
    canvas.request_GemText({-5, 0, 0}, 1);
    canvas.SpwanETC({-10, 0, 0});
    canvas.SpwanGem({-5, 0, 0});
    canvas.Request_AnimsDeath(here, "PoisonSlime");
    canvas.Request_TowerBoom({6, 0, 0});
    canvas.Request_AreaParticle({12, 0, 0});
    // Long enough for the effects to appear, short enough that none of the checked texts has been
    // freed yet.
    player.wait(0.15s);
    player.shot("battle-feedback");
    for (const char* text : {"128", "CRITICAL\n3,071", "42", "+10,613", "+15", "+33"})
        EXPECT_TRUE(player.sees(text)) << text;
    EXPECT_EQ(player.flaws(), "");
    // Normal and critical hits share one sum, 128 + 3071 = 3199. Damage to allies is kept apart,
    // and healing enters neither.
    EXPECT_EQ(std::pair(canvas.SumDamage, canvas.AllySumDamage), std::pair(3199, 42));

    player.wait(3s);
    for (const Object* pool : canvas.object().childList()) EXPECT_EQ(activeIn(pool->name), 0) << pool->name;
    // The gem effect spawned four units from the player, so ending within two shows that it flew
    // towards them.
    EXPECT_LT(distance(canvas.GEMParticle[0]->position(), hub().Player->position()), 2);
}

TEST_F(BattleCanvas, ABusyPoolDropsOnlyItsOwnShareOfARequest) {
    // With every number in use the request can show no text, yet the damage must still be summed
    // and the hit mark shown.
    for (const Ref<TextDamageItem>& number : canvas.Ge_damage) number->object().setActive(true);
    canvas.request_Damage(here, 7);
    EXPECT_EQ(std::pair(canvas.SumDamage, activeIn("HitMarks")), std::pair(7, 1));

    // An unknown unit name has no death animation to play, but the blood still appears.
    canvas.Request_AnimsDeath(here, "NoSuchUnit");
    EXPECT_EQ(activeIn("Blood"), 1);

    // Bars are handed out in list order, and the caller gets the image on the bar's second child.
    // No frame runs in between, so none is returned to the pool, and the request after the last
    // bar yields null.
    for (const Ref<Object>& bar : canvas.BarHP) EXPECT_EQ(canvas.Request_HPBar(here), bar->child(1)->get<Image>());
    EXPECT_FALSE(canvas.Request_HPBar(here));
}

TEST_F(BattleCanvas, GoldCountsRelicsEventsAndDifficulty) {
    // One entry per table leaves the draw a single outcome, whichever of the three tables a
    // request uses.
    loot.WaveTable = loot.HuntETC = loot.HuntETC2 = {{{"GOLD", 1}}};
    hub().AddGold = 1.5f;
    canvas.Request_HUNT(here, 10, 1);
    // The tally includes AddGold while the floating text does not: 84 * 1.5 = 126, shown as "+84".
    EXPECT_EQ(recorded("GOLD"), 126);
    EXPECT_EQ(canvas.GOLD_TEXT[0]->Me->text(), "+84");

    hub().RelicsValue[RelicRow::kGold] = 0.2f;
    canvas.Request_Wave(here, 10, 0);
    EXPECT_EQ(recorded("GOLD"), 126 + 33);

    // Empties the tally, so the 60 expected below counts from zero and not from 159.
    canvas.ResetReward();
    hub().setEvent(0, true);
    canvas.Request_HUNT(here, 10, 0);
    EXPECT_EQ(recorded("GOLD"), 5 + 55);
}

TEST_F(BattleCanvas, ARunHasItsLimits) {
    loot.WaveTable = {{{"GEM", 1}}};
    // The third gem and the second copy of the same relic are refused: a run records at most two
    // gems here, and a relic once.
    for (int i = 0; i < 3; ++i) canvas.Request_Wave(here, 1, 0);
    for (int i = 0; i < 2; ++i) canvas.ConfirmResource(Resource::RULICS, "RELIC_GOLD", 1);
    EXPECT_EQ(std::pair(recorded("GEM"), recorded("RELIC_GOLD")), std::pair(2, 1));

    // A sixth item, and relics and spells that the level does not offer.
    canvas.huntRootAble = {.Relics = true, .Spell = true, .itemTypes = {ItemType::HELM}};
    canvas.MaxItems = 5;
    for (const char* name : {"ITEM", "RELICS", "SPELL"}) {
        loot.HuntETC = loot.HuntETC2 = {{{name, 1}}};
        // Both hunt tables hold the same entry and both kinds are tried, so a refusal cannot
        // depend on which table was drawn from.
        for (const int kind : {0, 1}) canvas.Request_HUNT(here, 1, kind);
    }
    // Still just the GEM and RELIC_GOLD entries from above: none of the six hunt requests added a
    // reward.
    EXPECT_EQ(canvas.saveRewards.count(), 2);
}

TEST_F(BattleCanvas, BossesPayJusticeByDifficultyAndInfinityStagesPayConquest) {
    hub().CurrentQuality = UIItemQuality::Rare;
    canvas.huntRootAble = {.itemTypes = {ItemType::HELM}};
    hub().playerInfo = buildObject(R"({"active": false})")->add<Warrior>();  // whose level bounds the quality
    canvas.RequestBoss(here, 40);
    // 80 in all at Rare quality, for a boss requested with 40.
    EXPECT_EQ(recorded("Justice"), 40 + 3 * 10 + 10);
    EXPECT_EQ(std::ranges::count(canvas.saveRewards, Resource::ITEM, &SaveReward::resourceType), 2) << "and two items";

    canvas.Request_Infinity(InfinityPart::BossKill);
    EXPECT_EQ(std::pair(recorded("ConQuer"), recorded("GEM")), std::pair(25, 15));
    // Conquest adds to the entry left by the boss kill, 25 + 15 = 40.
    canvas.Request_Infinity(InfinityPart::StatusDefence);
    EXPECT_EQ(recorded("ConQuer"), 25 + 15);
}

TEST_F(BattleCanvas, AnInfinityRoomsFirstTwoStagesEachGiveACommonWeapon) {
    hub().playerInfo = buildObject(R"({"active": false})")->add<Warrior>();
    hub().enemyManager = buildObject(R"({"active": false})")->add<EnemyManager>();
    hub().attriBute.Job = 1;
    for (const auto& [stage, weapon] : {std::pair{1, true}, {2, false}}) {
        hub().enemyManager->CurrentStage = stage;
        // Without this the search below would find the item of the previous round.
        canvas.saveRewards.clear();
        canvas.Request_Infinity(InfinityPart::AllKill);
        const auto item = std::ranges::find(canvas.saveRewards, Resource::ITEM, &SaveReward::resourceType);
        // An assertion that ends the test, because the iterator is dereferenced next.
        ASSERT_NE(item, canvas.saveRewards.end()) << stage;
        // Beyond them the hero's level bounds it: Poor at level 1.
        EXPECT_EQ(item->iItemInfo.Quality, weapon ? UIItemQuality::Common : UIItemQuality::Poor) << stage;
    }
}

TEST_F(BattleCanvas, ExperienceIsWholeOnlyInHunts) {
    hub().RelicsValue[RelicRow::kExperience] = 0.1f;
    canvas.ExpUP(100);
    // Outside a hunt 100 points are cut to 82, even with the relic bonus set.
    EXPECT_EQ(hub().getExp(), 82);
    hub().CurrentContent = Content::Hunt;
    hub().setEvent(1, true);
    canvas.ExpUP(100);
    // Experience accumulates, so the second call accounts for 160: in a hunt, with the event on
    // and the relic still set, the gain exceeds the 100 given.
    EXPECT_EQ(hub().getExp(), 82 + 160);
}

TEST_F(BattleCanvas, ADroppedWeaponSuitsTheHeroAndIsLabelled) {
    hub().attriBute.Job = 2;
    // The request names only a weapon; Job 2 is what turns it into a bow. One call both records
    // the item and spawns its label, which is why saveRewards and the Drops pool are each checked.
    canvas.JustItemInfininity(here, UIItemQuality::Common, ItemType::WEAPONE);
    const UIItemInfo& bow = canvas.saveRewards[0].iItemInfo;
    EXPECT_EQ(std::tuple(bow.Name, bow.SECOND.count(), bow.iTEMSEST), std::tuple("BowCommon", 2, ITEMSEST::NONE));
    EXPECT_GE(bow.Main.ItemPerformance, 0.95f);
    EXPECT_EQ(activeIn("Drops"), 1);
}

TEST_F(BattleCanvas, OneDroppedItemInTenHasOneOrTwoEmptySockets) {
    int socketed = 0;
    for (int i = 0; i < 500; ++i) {
        canvas.JustItemInfininity(here, UIItemQuality::Poor, ItemType::RING);
        const List<int>& sockets = canvas.saveRewards.back().iItemInfo.GemValue;
        EXPECT_LE(sockets.count(), 2);
        socketed += !sockets.empty();
    }
    // At one in ten, 500 draws give 50 on average with a standard deviation of about 6.7. The
    // margin of 25 is over three deviations wide, so chance alone should seldom fail this.
    EXPECT_NEAR(socketed, 50, 25);
}

TEST_F(BattleCanvas, LabelsAreCollectedByTapTouchOrTimeAndReused) {
    canvas.SwpanItem(here, UIItemQuality::Rare, "ITEM", "Frostfang");
    canvas.SwpanItem(here, UIItemQuality::Epic, "ITEM", "");
    canvas.SwpanItem({7, 0, 0}, UIItemQuality::Rare, "SPELL", "Meteor");
    canvas.SwpanItem(hub().Player->position(), UIItemQuality::Legendary, "RULICS", "Deep Well Relic");
    player.wait(4s);
    player.shot("drops");
    EXPECT_EQ(activeIn("Drops"), 4);
    EXPECT_TRUE(player.sees("ITEM"));

    const Ref<Object> rare = canvas.ItemParent->child(0);
    // The click aims at the label's text object, not at the drop's root.
    player.click(Ref<Object>(rare->get<DropLabel>()->label()->object()));
    hub().Player->setPosition({7, 0, 0});
    player.wait(0.1s);
    // Four minus the tapped label and the spell at x = 7 that the player now touches. The Epic and
    // Legendary labels remain.
    EXPECT_EQ(activeIn("Drops"), 2);

    // The reused label gets ten seconds of its own.
    canvas.SwpanItem(here, UIItemQuality::Rare, "ITEM", "Again");
    // Some 13.6 seconds after the first drops, so the two older labels have expired. The reused
    // one is at 9.5 seconds and must still show; one more second takes it past ten.
    player.wait(9.5s);
    EXPECT_TRUE(rare->activeSelf());
    EXPECT_EQ(activeIn("Drops"), 1);
    player.wait(1s);
    EXPECT_EQ(activeIn("Drops"), 0);

    canvas.SwpanItem(here, UIItemQuality::Poor, "ITEM", "No hidden label is of this quality");
    canvas.SwpanItem(here, UIItemQuality::CRIME, "ITEM", "Nor is there a template for this one");
    // Four labels existed and "Again" reused one. The Poor request adds a fifth, and the CRIME
    // request adds nothing.
    EXPECT_EQ(canvas.ItemParent->childCount(), 5);
}

}  // namespace
}  // namespace hw
