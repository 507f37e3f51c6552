/*
 * Exercises the hub's shared services without a running game: gold, target lists, random draws,
 * toasts, item grades, the profile line and portals, then sound settings and the XML item reader.
 * One object tree is wired by path into a Gamemanger, so a test calls the hub and reads the
 * outcome from the tree's texts and active flags. The sound tests hang a SoundManager under the
 * same tree, but only once a test has stored the settings to be loaded. Timed behaviour is stepped
 * with runSeconds.
 */
#include "core/content_manager.hpp"
#include "core/gamemanger.hpp"
#include "core/rarity_colors.hpp"
#include "core/sound_manager.hpp"
#include "core/tools/asset_listers.hpp"
#include "platform/scene/time.hpp"
#include "platform/sound/audio_source.hpp"
#include "platform/storage/localization.hpp"
#include "platform/storage/storage.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

/// The hub by itself. It is disabled, so it wakes but does not start the game.
class Hub : public WorldTest {
protected:
    std::string textOf(std::string_view path) const { return root->find(path)->get<Text>()->text(); }

    Ref<Object> root = buildObject(R"({"Canvas": 0,
        "RarityColors": {"Common": "#000001", "Uncommon": "#000002", "Legendary": "#000005"},
        "Gamemanger": {"enabled": false, "rarityColors": ".", "GoldText": "Gold", "GoldTexxt": ["ShopGold"],
                       "ARMATEXT": "Toasts/*", "SceneMoveUI": "SceneMoveUI"},
        "children": [
            {"name": "Gold", "text": ""}, {"name": "ShopGold", "text": ""},
            {"name": "SceneMoveUI", "active": false, "children": [{"repeat": 3, "text": ""}]},
            {"name": "Toasts", "children": [{"repeat": 2, "name": "Line$i", "base": "ui/widgets:toast", "active": false, "TextAram": "Label"}]}
        ]})");
};

TEST_F(Hub, GoldStopsAtItsCapWithoutWrapping) {
    // setGold() adds to the balance. Twice two thousand million is 4,000,000,000, more than a
    // 32-bit int holds (2,147,483,647), so the sum has to be limited to 2,100,000,000 before it is
    // stored.
    hub().setGold(2'000'000'000);
    hub().setGold(2'000'000'000);
    EXPECT_EQ(textOf("Gold"), "2,100,000,000");
    hub().setGold(-2'100'000'000);
    EXPECT_EQ(textOf("ShopGold"), "0");
}

TEST_F(Hub, TargetListsHoldEachObjectOnce) {
    const Ref<Object> unit = Object::create("Unit");
    // The same unit is added twice under two names. The first entry wins and keeps its name, and a
    // single AllyDestroy() empties the list because no second copy was stored.
    for (const char* name : {"first", "second"}) {
        hub().AllyAdd(unit);
        hub().EnemyAdd({unit, name});
    }
    ASSERT_EQ(hub().Enemys.count(), 1);
    EXPECT_EQ(hub().Enemys[0].Name, "first");
    hub().AllyDestroy(unit);
    EXPECT_TRUE(hub().Ally.empty());
}

TEST_F(Hub, DistinctDrawsEndWhenTheRangeIsUsedUp) {
    // Asks for five different numbers from 2 up to but not including 5. Only three exist, so the
    // draw must stop at three instead of searching on. Sorting removes the random order.
    List<int> drawn = Gamemanger::getRandomint(5, 2, 5);
    std::ranges::sort(drawn);
    EXPECT_EQ(drawn, (List<int>{2, 3, 4}));
}

TEST_F(Hub, AToastThatIsShowingIsNotShownTwice) {
    for (const char* notice : {"one", "one", "two"}) hub().ARAM(notice);
    EXPECT_EQ(textOf("Toasts/Line0/Label") + textOf("Toasts/Line1/Label"), "onetwo");
    // After three seconds the lines are free, and a notice that was refused as a repeat may be
    // shown again.
    runSeconds(3);
    hub().ARAM("one");
    EXPECT_EQ(textOf("Toasts/Line0/Label"), "one");
    EXPECT_TRUE(root->find("Toasts/Line0")->activeSelf());
}

TEST_F(Hub, AToastIsDroppedWhileEveryLineIsBusy) {
    for (const char* notice : {"one", "two", "three"}) hub().ARAM(notice);
    EXPECT_EQ(textOf("Toasts/Line0/Label") + textOf("Toasts/Line1/Label"), "onetwo");
    // "three" was dropped, not queued: once the lines are free, "four" takes the first and the
    // second stays hidden.
    runSeconds(3);
    hub().ARAM("four");
    EXPECT_EQ(textOf("Toasts/Line0/Label"), "four");
    EXPECT_FALSE(root->find("Toasts/Line1")->activeSelf());
}

TEST_F(Hub, GradesItems) {
    EXPECT_EQ(hub().AbilityColor(0.59f), hub().rarityColors->Common);
    // The lower bound of a grade belongs to it: 0.59 is still Common, 0.6 is Uncommon.
    EXPECT_EQ(hub().AbilityColor(0.6f), hub().rarityColors->Uncommon);
    EXPECT_EQ(hub().AbilityColor(0.9f), hub().rarityColors->Legendary);

    EXPECT_EQ(Gamemanger::itemLevel(UIItemQuality::Common, 1, 1, 1), 50);
    EXPECT_EQ(Gamemanger::itemLevel(UIItemQuality::Rare, 0.8f, 2, 1), 122);
    EXPECT_EQ(Gamemanger::itemLevel(UIItemQuality::Legendary, 0.5f, 0, 0), 250);
    EXPECT_EQ(Gamemanger::itemLevel(UIItemQuality::CRIME, 1, 1, 1), 0);

    EXPECT_EQ(ContentManager::itemQuality({{.ItemPerformance = 1}, {.ItemPerformance = 0.6f}}), "SO SO");
    // No abilities at all must give the lowest name, although there is nothing to average.
    EXPECT_EQ(ContentManager::itemQuality({}), "Very Bad");
}

TEST_F(Hub, TheProfileLineLeavesOutWhatItDoesNotKnow) {
    // Only the gender is known here. The job and the tribe leave empty places, but both separators
    // stay.
    hub().attriBute = {.Job = 5, .Gender = 2, .Tribe = 0};
    EXPECT_EQ(hub().UserinfoLocal(), "/" + term("G2") + "/");
}

TEST_F(Hub, APortalRepeatsItsOfferEverySevenSeconds) {
    buildObject(R"({"layer": "user", "SphereCollider": {"radius": 0.5}, "position": [2, 0, 0]})");
    buildObject(R"({"Partal": {"SeneceMove": true, "Name": "Wave"}})");
    // The hero's collider already stands at the portal, so the offer is there before any time has
    // run.
    EXPECT_EQ(textOf("SceneMoveUI/2"), term("MovePortalPos") + term("Wave"));

    hub().SceneMoveUI->setActive(false);
    // Stops just short of the seven seconds; the next 0.2 passes them, at 7.1.
    runSeconds(6.9f);
    EXPECT_FALSE(hub().SceneMoveUI->activeSelf());
    runSeconds(0.2f);
    EXPECT_TRUE(hub().SceneMoveUI->activeSelf());

    hub().MoveChangePos();
    EXPECT_EQ(textOf("Toasts/Line0/Label"), term("현재 컨텐츠 입니다."));
}

TEST_F(Hub, APortalOffersItsWayOnlyToAHeroWithinThree) {
    // Distance counts to the collider's surface: at 4 with radius 0.5 it is 3.5, too far, while at
    // 3.3 it is 2.8, within three.
    const Ref<Object> hero =
        buildObject(R"({"layer": "user", "SphereCollider": {"radius": 0.5}, "position": [4, 0, 0]})");
    buildObject(R"({"Partal": {"SeneceMove": true, "Name": "Wave"}})");
    hub().SceneMoveUI->setActive(false);
    runSeconds(2.5f);
    EXPECT_FALSE(hub().SceneMoveUI->activeSelf());
    hero->setPosition({3.3f, 0, 0});
    // Only five seconds have passed in all, so the seven-second pause follows an offer made and
    // not a look that found nobody.
    runSeconds(2.5f);
    EXPECT_TRUE(hub().SceneMoveUI->activeSelf());
}

class Sounds : public Hub {
protected:
    // Call it after saving settings, because they are loaded while the manager starts in
    // runFrames(). "0" and "1" are the two children, each carrying a slider, a toggle, a text and
    // an audio source. All controls start full or on, so a lower value or a switched-off toggle
    // must come from the save.
    SoundManager& start() {
        const Ref<Object> manager = buildObject(R"({
            "SoundManager": {"BGM": "0", "FXM": "1", "BGM_text": "0", "FXM_text": "1", "Qualty": "0", "Shake": "1",
                             "MusicSource": ".", "FxSource": "*", "UiFx": [{"Name": "Fanfare", "audioClip": "LevelUp"}]},
            "AudioSource": {},
            "children": [{"repeat": 2, "text": "", "Slider": {"value": 1}, "Toggle": {"isOn": true}, "AudioSource": {}}]})",
                                                root);
        runFrames();
        return *manager->get<SoundManager>();
    }
};

TEST_F(Sounds, SavedSettingsApplyAtTheStart) {
    localSave().save("BGM", 0.5f);
    localSave().save("Quality", 45);
    localSave().save("Shake", false);
    SoundManager& sounds = start();

    EXPECT_EQ(sounds.BGM_text->text(), "50%");
    // The music plays at 0.45 of its slider, 0.5 × 0.45 = 0.225, while the effects below take the
    // slider's value as it is.
    EXPECT_FLOAT_EQ(sounds.MusicSource->volume, 0.225f);
    EXPECT_EQ(Time::frameRate(), 30);
    EXPECT_FALSE(sounds.Qualty->isOn() || sounds.Shake->isOn() || hub().Shakeis);

    sounds.FXM->setValue(0.25f);
    // Called by hand after the slider moves. It sets the sources' volume and saves the value at
    // once.
    sounds.FXM_Slider();
    EXPECT_EQ(sounds.FxSource[1]->volume, 0.25f);
    EXPECT_EQ(localSave().load<float>("FXM"), 0.25f);
}

TEST_F(Sounds, AnEffectTakesTheFirstIdleSource) {
    SoundManager& sounds = start();
    sounds.getUiFX("no such clip");
    EXPECT_FALSE(sounds.FxSource[0]->isPlaying());
    sounds.getUiFX("Fanfare");
    EXPECT_FALSE(sounds.FxSource[1]->isPlaying());
    sounds.getGeneralFx("Hit1");
    // Fanfare and Hit1 fill both sources, so Hit2 finds none idle and the call must still return
    // normally.
    sounds.getGeneralFx("Hit2");
    EXPECT_TRUE(sounds.FxSource[0]->isPlaying() && sounds.FxSource[1]->isPlaying());
}

TEST(ItemParse, LogsOnlyTheChildrenOfItsElement) {
    std::string logged;
    const Log::Listener listener([&](Log::Level, std::string_view line) { logged += std::string(line) + ";"; });
    // The id is logged before the name although TYPE comes first in the element. The commented
    // element and the nested b add nothing.
    ItemParse::Interpret(
        R"(<?xml version="1.0"?><MyTest><!-- <a ID="0"/> --><a TYPE='helm' ID="1"><b ID="2"/></a></MyTest>)");
    EXPECT_EQ(logged, "id : 1;name : helm;");
}

}  // namespace
}  // namespace hw
