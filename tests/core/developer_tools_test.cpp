// The tools that only developers place in a scene, and the loot kinds that no drop makes yet.

#include <fstream>

#include "core/dropped_loot.hpp"
#include "core/gamemanger.hpp"
#include "core/stat_tuning.hpp"
#include "core/tools/asset_listers.hpp"
#include "core/tools/my_script.hpp"
#include "core/tools/player_test.hpp"
#include "heroes/player_info.hpp"
#include "platform/animation/animator.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/text.hpp"
#include "support/game/game_test.hpp"

namespace hw {
namespace {

/// The lines logged while it lives.
class LogLines {
public:
    // Info and Warning messages in the order they came. Errors are left out, so a count taken from
    // this list does not cover them.
    std::vector<std::string> lines;

private:
    // Declared after lines, so it is constructed later and destroyed first: the callback writes
    // into that vector and must not outlive it.
    Log::Listener listener_{[this](Log::Level level, std::string_view message) {
        if (level == Log::Level::Info || level == Log::Level::Warning) lines.emplace_back(message);
    }};
};

// Each name is used twice by statWindow(): as a field of the PLAYERTEST component and as the name
// of the child input that the field links to. A stat missing here gets no input in the built
// window.
constexpr const char* kStatFields[] = {"CriticalRate_te", "CriticalDamage_te", "Damage_te",      "Armor_te",
                                       "HPVALUE_te",      "MPVALUE_te",        "DamageSpeed_te", "MoveSpeed_te",
                                       "Proficiency_te",  "Vampire_te",        "VampireRate_te", "Avoidance_te",
                                       "flexibility_te",  "AreaRate_te",       "AReaATK_te",     "Resistence_te"};

class HeroTools : public GameTest {
protected:
    void SetUp() override {
        player.startAs({.userName = "Ann", .level = 10});
        hub().AutoMode = false;
        hero().PlayMode();
    }

    static PlayerInfo& hero() { return *hub().playerInfo; }

    // Builds the tool from two text fragments for each stat, such as "Damage_te": "Damage_te" for
    // the link and an input object of that name for the child. Both fragments end in a comma,
    // which is why SEttingWindow and Window follow them directly. Doubled braces are literal
    // braces to fmt. Window starts inactive, so the first setTrue() opens it.
    static Ref<PLAYERTEST> statWindow() {
        std::string links, children;
        for (const char* name : kStatFields) {
            links += fmt::format(R"("{0}": "{0}", )", name);
            children += fmt::format(R"({{"name": "{}", "base": "ui/widgets:input"}}, )", name);
        }
        return buildObject(fmt::format(R"({{"name": "StatTool", "Canvas": 0,
            "PLAYERTEST": {{{} "SEttingWindow": "Window"}},
            "children": [{} {{"name": "Window", "active": false}}]}})",
                                       links, children))
            ->get<PLAYERTEST>();
    }
    // Finds the input by its child name and dereferences without a check, so the name must be one
    // from kStatFields.
    static InputField& field(PLAYERTEST& tool, std::string_view name) {
        return *tool.object().find(name)->get<InputField>();
    }
};

TEST_F(HeroTools, TheStatWindowShowsRatesAsPercentagesAndWritesThemBack) {
    const Ref<PLAYERTEST> tool = statWindow();
    player.wait(0.1s);
    // Before the window is first opened the inputs read 0, whatever the hero's stats are.
    EXPECT_EQ(field(*tool, "Damage_te").text(), "0");

    PlayerDetailInfo& stats = hero().playerDetail;
    stats.CriticalRate = 0.25f;
    stats.MPVALUE = 150;
    // Opening copies the stats into the inputs. A rate is shown as a percentage, 0.25 as "25",
    // while a plain stat such as MPVALUE keeps its number.
    tool->setTrue();
    EXPECT_TRUE(tool->SEttingWindow->activeSelf());
    EXPECT_EQ(field(*tool, "CriticalRate_te").text(), "25");
    EXPECT_EQ(field(*tool, "MPVALUE_te").text(), "150");
    EXPECT_EQ(field(*tool, "HPVALUE_te").text(), std::to_string(stats.HPVALUE));

    field(*tool, "CriticalRate_te").setText("40");
    field(*tool, "MPVALUE_te").setText("33");
    field(*tool, "Damage_te").setText("512");
    field(*tool, "Armor_te").setText("12.5");  // not a whole number: the stat stays
    // Read before setting() runs, so the comparison below shows that the rejected "12.5" left the
    // old armour in place.
    const float armor = stats.Armor;
    tool->setting();
    // The way back divides by a hundred: "40" becomes 0.4. The stats are held by reference, so
    // these lines read what setting() has just written.
    EXPECT_FLOAT_EQ(stats.CriticalRate, 0.4f);
    EXPECT_EQ(std::tuple(stats.MPVALUE, stats.Damage, stats.Armor), std::tuple(33.f, 512, armor));

    // setTrue() toggles in spite of its name: the second call closes the window, and the rate
    // written before stays.
    tool->setTrue();
    EXPECT_FALSE(tool->SEttingWindow->activeSelf());
    EXPECT_FLOAT_EQ(stats.CriticalRate, 0.4f);
}

TEST_F(HeroTools, TheStickAndTheTouchFieldSteerAFirstPersonBody) {
    const Ref<Object> rig = buildObject(R"({"name": "Rig", "Canvas": 0, "children": [
        {"name": "Stick", "base": "ui/widgets:joystick", "rect": "bottom-left 200 200"},
        {"name": "Field", "FixedTouchField": {}, "rect": "right 400 400"},
        {"name": "Body", "FirstPersonController": {}, "MyScript": {"Controller": "."}}]})");
    const Ref<FixedTouchField> touch = rig->find("Field")->get<FixedTouchField>();
    const Ref<Object> body = rig->find("Body");
    // The body takes its input from the parts handed over here: the stick for running, the touch
    // field for looking, and the hero whose animator shows the run. This has to come before any
    // input is given.
    body->get<MyScript>()->CompletSetting(rig->find("Stick")->get<Joystick>(), touch, hub().playerInfo);

    // One drag of 50 units with no further movement. It turns the body by 50 times degreesPerUnit,
    // and half a second later the look axis is back at zero instead of turning it on.
    touch->onDrag({.delta = {50, 0}});
    player.holdKey("Up");
    player.wait(0.5s);
    const FirstPersonController& controller = *body->get<FirstPersonController>();
    EXPECT_EQ(controller.runAxis, Vec2(0, 1));
    EXPECT_EQ(controller.lookAxis, Vec2(0)) << "a drag steers once";
    EXPECT_TRUE(hero().animator->getBool("Run"));
    EXPECT_NEAR(body->eulerAngles().y, 50 * controller.degreesPerUnit, 0.01f);
    // Projects the position on the direction the body now faces. More than 1 means that it ran
    // along its new heading and not along the world's forward axis.
    EXPECT_GT(dot(body->position(), fromYaw(body->eulerAngles().y) * kForward), 1);

    player.releaseKey("Up");
    player.wait(0.1s);
    EXPECT_FALSE(hero().animator->getBool("Run"));
}

using DeveloperTools = WorldTest;

TEST_F(DeveloperTools, TheXmlReaderLogsTheChildrenOfItsRoot) {
    const TemporaryFolder folder;
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the reader runs. The text begins with a UTF-8 byte order mark and holds a Part inside
    // a comment, single-quoted attributes and a nested Inner. Neither the commented Part nor Inner
    // may be logged.
    std::ofstream(folder.file("parts.xml")) << "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<MyTest>\n"
                                               "  <!-- <Part ID=\"0\" TYPE=\"hidden\"/> -->\n"
                                               "  <Part ID=\"7\" TYPE=\"Helm\"/>\n"
                                               "  <Part ID='8' TYPE='Belt'><Inner ID=\"9\" TYPE=\"deep\"/></Part>\n"
                                               "</MyTest>\n";
    const Ref<ItemParse> reader = Object::create("Reader")->add<ItemParse>();
    reader->m_strName = folder.file("parts.xml");
    LogLines log;
    runFrames();
    // One line for the content and two for each of the two Parts make five. The assertion also
    // guards the indexing below.
    ASSERT_EQ(log.lines.size(), 5u);
    EXPECT_TRUE(log.lines[0].starts_with("Read Content : "));
    EXPECT_EQ(std::vector(log.lines.begin() + 1, log.lines.end()),
              (std::vector<std::string>{"id : 7", "name : Helm", "id : 8", "name : Belt"}));

    reader->m_strName = folder.file("absent.xml");
    // Process() can be called again by hand. With no file to read it adds a single line, 5 + 1 =
    // 6, and no ids.
    reader->Process();
    EXPECT_EQ(log.lines.size(), 6u) << "a missing file is only reported";
}

TEST_F(DeveloperTools, TheArtListerLogsOneLineForEachPartFolder) {
    const Ref<bundleItem> lister = Object::create("Lister")->add<bundleItem>();
    LogLines log;
    runFrames();
    // Stops the test here on a wrong count, since the lines below index the first and the last
    // path.
    ASSERT_EQ(lister->path.count(), 12);
    EXPECT_EQ(lister->path[0], "Bundle_List/Character/Human/Male/ARM");
    EXPECT_EQ(lister->path[11], "Character_Editor/Textures/Character/HumanMale/Clothes/Belt");
    EXPECT_EQ(log.lines.size(), 12u);  // empty: the folders are on the artists' machines
}

TEST_F(DeveloperTools, ATrialRollDrawsFromTheItemPoolAndTheWeaponsOwnAbility) {
    TestStat& sheet = *Object::create("Sheet")->add<TestStat>();
    std::set<SecondaryAbility> rolled;
    // Two hundred rolls of five make a thousand draws, enough for a kind in the pool to turn up.
    // The set keeps which kinds came, not how often.
    for (int i = 0; i < 200; ++i) {
        for (const SecondaryAbility kind : sheet.WhatSecondAblity(WeaponType::BOW, 5)) rolled.insert(kind);
    }
    // Still only two entries longer after all those rolls, so the working pool is made anew for
    // each roll and does not grow.
    EXPECT_EQ(sheet.TempItemStat.count(), sheet.RandomItemStat.count() + 2);
    EXPECT_TRUE(rolled.contains(SecondaryAbility::CRITICALRATE));
    EXPECT_FALSE(rolled.contains(SecondaryAbility::MOVESPEED));
    for (const SecondaryAbility kind : rolled) {
        EXPECT_TRUE(kind == SecondaryAbility::CRITICALRATE || sheet.RandomItemStat.contains(toInt(kind)));
    }
    // A weapon type with the number 7 still gets a list of the length asked for, filled with
    // default entries.
    EXPECT_EQ(sheet.WhatSecondAblity(static_cast<WeaponType>(7), 3), List<SecondaryAbility>(3));

    int edits = 0;
    // checkData() leaves the list empty for about a hundred calls and then fills it with one roll.
    // The limit of 200 ends the loop if that never happens.
    while (sheet.secondaryAbilities.empty() && edits < 200) {
        sheet.checkData();
        ++edits;
    }
    EXPECT_EQ(sheet.secondaryAbilities.count(), 5);
    // The counter is back at zero after the roll, so the next round of edits starts from the
    // beginning.
    EXPECT_EQ(sheet.Times, 0);
    EXPECT_NEAR(edits, 101, 1);
}

TEST_F(DeveloperTools, AHeapOfGemsIsCreditedWhenTakenAndOneOfGoldOnlyVanishes) {
    const Ref<Object> managers = buildObject(R"({"name": "Managers", "Canvas": 0,
        "Gamemanger": {"enabled": false, "GemText": "Gems"}, "children": [{"name": "Gems", "text": ""}]})");
    // The credited gems are read back through the hub, so this manager is put in place before a
    // heap is taken.
    Gamemanger::gamemanger = managers->get<Gamemanger>();
    // Both heaps start with a CurrencyValue of 0, so the amounts on the labels can only come from
    // GoldSwpan().
    const auto heap = [](const char* currency) {
        return buildObject(fmt::format(R"({{"DropLabel": {{}}, "DropEvents": {{}},
            "DroppedCurrency": {{"currency": {{"CurrencyType": "{}", "CurrencyValue": 0}}}}}})",
                                       currency))
            ->get<DroppedCurrency>();
    };
    const Ref<DroppedCurrency> gems = heap("Gem"), gold = heap("Gold");
    gems->GoldSwpan(40);
    gold->GoldSwpan(1500);
    EXPECT_EQ(gems->get<DropLabel>()->label()->text(), "Gem 40");
    EXPECT_EQ(gold->get<DropLabel>()->label()->text(), "Gold 1500");

    // Raising onDown stands in for the player's press on the heap.
    gems->get<DropEvents>()->onDown.raise();
    gold->get<DropEvents>()->onDown.raise();
    EXPECT_EQ(hub().GEM, 40);
    EXPECT_FALSE(gems->object().activeSelf() || gold->object().activeSelf());

    // Without a currency entry there is nothing to name: no label is made, and one logged line
    // reports it.
    const Ref<DroppedCurrency> blank =
        buildObject(R"({"DropLabel": {}, "DropEvents": {}, "DroppedCurrency": {}})")->get<DroppedCurrency>();
    LogLines log;
    blank->GoldSwpan(5);
    EXPECT_FALSE(blank->get<DropLabel>()->label());
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace hw
