/*
 * Plays through the skill window as a player would and compares what its buttons read with what
 * the lobby stores. Prices, levels and slots are checked on both sides of their limits, mostly by
 * writing the hero's level or money directly and waiting a moment for the window to catch up.
 * Where a greyed button cannot be pressed, the lobby's method is called in its place, so the
 * refusal itself is tested too. What was placed and bought is read again after a restart.
 */
#include "lobby_test.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/theme.hpp"

namespace hw {
namespace {

TEST_F(Lobby, ALevelledSpellAndATraitStayInTheirSlots) {
    startBare(30, 400);
    player.openMenu("Skills");
    // Place is greyed and reads why while it would refuse; a player presses it whenever it looks ready.
    const auto place = [&] {
        if (player.canClick("SpellDetail/Place")) player.click("SpellDetail/Place");
    };
    player.click("SpellBook/Spell1");
    place();
    // A spell is chosen but no slot yet, and Place needs both.
    EXPECT_FALSE(player.canClick("SpellDetail/Place"));
    EXPECT_EQ(player.reads("SpellDetail/Place"), "Choose a slot");
    player.click("Loadout/Slot2");
    EXPECT_EQ(player.reads("SpellDetail/Place"), "Place");
    place();
    // Spell 1 already sits in the slot with index 2, so a second slot must refuse it. The label
    // counts from one and reads "In slot 3".
    player.click("Loadout/Slot0");
    place();
    EXPECT_FALSE(player.canClick("SpellDetail/Place"));
    EXPECT_EQ(player.reads("SpellDetail/Place"), "In slot 3");
    player.click("SpellBook/Combo");
    place();
    EXPECT_EQ(player.reads("SpellDetail/Place"), "Own button");
    player.click("SpellBook/Spell6");
    place();
    EXPECT_EQ(player.reads("SpellDetail/Place"), "Needs level 40");
    hero().Level = 39;
    // The level is written behind the window's back, so it needs a few frames to refresh its
    // label.
    player.wait(0.1s);
    EXPECT_EQ(player.reads("SpellDetail/Place"), "Needs level 40") << "a level short";
    hero().Level = 40;
    player.wait(0.1s);
    EXPECT_EQ(player.reads("SpellDetail/Place"), "Place") << "at the level asked";
    // Back to the starting level, since the rest of the test relies on what a hero of level 30 may
    // do.
    hero().Level = 30;
    // The first slot is a slot like the others.
    player.click("Loadout/Slot0");
    player.click("SpellBook/Spell2");
    place();
    EXPECT_EQ(player.reads("SpellDetail/Place"), "In slot 1");
    player.click("SpellBook/Spell1");
    // The first step costs 325 of the 400 gold, which leaves the 75 that is expected after the
    // restart.
    player.click("SpellDetail/LevelUp");
    // The next level costs more gold than is left, so Level up is greyed below the red cost.
    EXPECT_FALSE(player.canClick("SpellDetail/LevelUp"));
    EXPECT_EQ(player.find("SpellDetail/Costs/Gold/Text")->get<Text>()->color, Theme::get().color("bad"));
    EXPECT_EQ(player.flaws(), "");

    // Taken before a trait is placed, to measure the trait's effect at the end.
    const float mana = hero().OriginalMP;
    player.click("SkillWindow/Tabs/Tab1");
    // Pressed only if it looks ready. Were the closed slot to answer, the trait list would open
    // and the isShown check below would fail.
    if (player.canClick("Traits/Slots/Slot1")) player.click("Traits/Slots/Slot1");
    EXPECT_FALSE(player.canClick("Traits/Slots/Slot1")) << "it opens at level 100";
    hero().Level = 99;
    player.wait(0.1s);
    EXPECT_FALSE(player.canClick("Traits/Slots/Slot1")) << "a level short";
    hero().Level = 100;
    player.wait(0.1s);
    EXPECT_TRUE(player.canClick("Traits/Slots/Slot1")) << "at the level that opens it";
    hero().Level = 30;
    player.wait(0.1s);
    EXPECT_FALSE(player.isShown("TraitList"));
    player.click("Traits/Slots/Slot0");
    player.click("TraitList/Trait2");
    player.click("TraitList/Place");
    // A second press, if the button still allows one, must neither place the trait again nor add
    // its mana twice.
    if (player.canClick("TraitList/Place")) player.click("TraitList/Place");
    EXPECT_FALSE(player.canClick("TraitList/Place"));
    EXPECT_EQ(player.reads("TraitList/Place"), "In slot 1");
    EXPECT_EQ(player.flaws(), "");

    player.restartGame();
    // From here on the values come from the saved game. Spell slots hold the spell's index and -1
    // when empty: spell 2 in the first slot, spell 1 in the third.
    EXPECT_EQ(lobby().getSelectSpell, (List<int>{2, -1, 1, -1}));
    EXPECT_EQ(lobby().spellSaves[1].skillLevel, 2);
    EXPECT_EQ(hub().getGold(), 75);
    // Traits are stored one higher than their index, with 0 for an empty slot, so Trait2 is kept
    // as 3.
    EXPECT_EQ(lobby().CharacteristicList, (List<int>{3, 0, 0, 0}));
    EXPECT_FLOAT_EQ(hero().OriginalMP, mana + 50);
}

TEST_F(Lobby, CostsReadAsTheKingdomsDoAndTitlesCarryTheReinforcement) {
    startBare(60, 400);
    lobby().spellSaves[1].skillLevel = 50;
    // The item has to be worn before its reinforcement is set, because weapon() reads whatever
    // lies in the first equipment slot.
    wear("SwordPoor");
    weapon()->Reinforce = 5;
    player.openMenu("Skills");
    player.click("SpellBook/Spell1");
    EXPECT_EQ(player.reads("SpellDetail/Costs/Gems/Text"), term("GEM") + " : 6");
    EXPECT_EQ(player.reads("SpellDetail/Costs/Gold/Text"), term("GOLD") + " : 3,979,615");

    player.press("Escape");
    player.openMenu("Inventory");
    player.click("Gear/Worn/WEAPONE");
    // The reinforcement comes before the note that the item is worn, and the forge shows the same
    // title without that note.
    EXPECT_EQ(player.reads("CompareDetail/Head/Name"), fmt::format("{}(+5)({})", term("SwordPoor"), term("EQUIPING")));
    player.click("CompareDetail/Reinforce");
    EXPECT_EQ(player.reads("Forge/Name"), term("SwordPoor") + "(+5)");
    EXPECT_EQ(player.reads("Forge/Costs/[0]/Cost"), term("GEM") + " : 12");
}

// Level up is ready with exactly its price, a coin or a gem short it is not, and at the top it never is.
TEST_F(Lobby, LevelUpTakesExactlyItsPriceAndStopsAtTheTop) {
    // Exactly the price of the step from level 10, so both purses must end at zero.
    startBare(30, 40'015, 2);
    lobby().spellSaves[1].skillLevel = 10;
    player.openMenu("Skills");
    // Writes the level directly, then leaves the spell and returns to it so that the detail is
    // filled in again.
    const auto show = [&](int level) {
        lobby().spellSaves[1].skillLevel = level;
        player.click("SpellBook/Spell2");
        player.click("SpellBook/Spell1");
        player.wait(0.1s);
    };
    show(10);
    EXPECT_EQ(player.reads("SpellDetail/Costs/Gems/Text"), term("GEM") + " : 2");
    EXPECT_EQ(player.reads("SpellDetail/Costs/Gold/Text"), term("GOLD") + " : 40,015");
    ASSERT_TRUE(player.canClick("SpellDetail/LevelUp"));
    player.click("SpellDetail/LevelUp");
    EXPECT_EQ(lobby().spellSaves[1].skillLevel, 11);
    EXPECT_EQ(std::pair(hub().getGem(), hub().getGold()), std::pair(0, 0));

    // Level 11 costs 51,925 gold and no gem, and asks for none.
    EXPECT_FALSE(player.isShown("SpellDetail/Costs/Gems"));
    // setGold adds to the purse rather than replacing its content. From zero this gives 51,924,
    // and the single coin below makes it 51,925.
    hub().setGold(51'924);
    player.wait(0.1s);
    EXPECT_FALSE(player.canClick("SpellDetail/LevelUp")) << "a coin short";
    hub().setGold(1);
    player.wait(0.1s);
    EXPECT_TRUE(player.canClick("SpellDetail/LevelUp"));
    // Level 20 costs three gems as well, and the gold is there.
    hub().setGold(300'000);
    // The purse holds no gems at this point, so this makes two where three are asked.
    hub().setGem(2);
    show(20);
    EXPECT_EQ(player.reads("SpellDetail/Costs/Gems/Text"), term("GEM") + " : 3");
    EXPECT_FALSE(player.canClick("SpellDetail/LevelUp")) << "a gem short";
    // The greyed button takes no click, so the method is called directly. It must refuse by
    // itself, say why and leave the level alone.
    lobby().ReinforceSkill();  // as a press would
    EXPECT_EQ(player.reads("SpellDetail/Context"), term("UP_GEM"));
    EXPECT_EQ(lobby().spellSaves[1].skillLevel, 20);
    // The refused attempt took nothing, so one more gem makes the three.
    hub().setGem(1);
    player.wait(0.1s);
    EXPECT_TRUE(player.canClick("SpellDetail/LevelUp"));
    // At the top, with the gems and gold of another level.
    hub().setGem(20);
    hub().setGold(40'000'000);
    show(100);
    EXPECT_FALSE(player.canClick("SpellDetail/LevelUp"));
    // Gems and gold are plentiful here, so the only reason left to refuse is the top level, and
    // the message must name that one.
    lobby().ReinforceSkill();
    EXPECT_EQ(player.reads("SpellDetail/Context"), term("SepllUpFull"));
    EXPECT_EQ(lobby().spellSaves[1].skillLevel, 100);
}

// The book may stay open on a spell while a wave or the mail brings the money.
TEST_F(Lobby, CostsTurnFromRedAsTheMoneyArrives) {
    startBare(1, 0, 0);
    player.openMenu("Skills");
    player.click("SpellBook/Spell1");
    const Color lacking = Theme::get().color("bad");
    // Finds the text anew on each call, so it also works after the window was closed and opened
    // again.
    const auto costColour = [&](const char* cost) { return player.find(cost)->get<Text>()->color; };
    EXPECT_EQ(costColour("SpellDetail/Costs/Gold/Text"), lacking);
    player.click("SkillWindow/Close");
    // The money changes once while the book is closed and once while it is open; both must reach
    // the colour. 1000 covers the first step's 325.
    hub().setGold(1000);
    player.openMenu("Skills");
    EXPECT_NE(costColour("SpellDetail/Costs/Gold/Text"), lacking);
    // Takes the same amount away again, which leaves the purse at zero.
    hub().setGold(-1000);
    player.wait(0.1s);
    EXPECT_EQ(costColour("SpellDetail/Costs/Gold/Text"), lacking);
}

TEST_F(Lobby, InAWaveSpellsAreCastButNothingIsChanged) {
    player.startAs({.userName = "Ann", .level = 30});
    // Empties the four slots, so that the spell found in the first one at the end can only be the
    // one placed here.
    lobby().getSelectSpell = {-1, -1, -1, -1};
    player.openMenu("Skills");
    player.click("Loadout/Slot0");
    player.click("SpellBook/Spell1");
    player.click("SpellDetail/Place");
    player.click("SkillWindow/Close");
    player.openMenu("Kingdom");
    player.click("KingdomTabs/Tab5");
    // Builds a tower on a plot before the wave is started.
    player.drag("FormationPage/Tower0", "Plot00");
    player.press("Escape");
    player.click("WaveMenu/Start");
    player.click("Actions/Mode");
    player.click("ActionButton0");
    // Seconds on the button prove that the spell was cast: the slot works during the wave although
    // its content is locked.
    player.waitUntil([&] { return !player.reads("ActionButton0/Seconds").empty(); }, 5s, "the cooldown");

    // The book still opens, and Place says when it would take a spell.
    player.openMenu("Skills");
    player.click("SpellBook/Spell2");
    EXPECT_FALSE(player.canClick("SpellDetail/Place"));
    EXPECT_EQ(player.reads("SpellDetail/Place"), "Between waves");
    player.click("SkillWindow/Close");

    // Copied by value. A reference would follow the slot, and the comparison below would then hold
    // whatever happened.
    const ItemPtr worn = weapon();
    // These calls go past the greyed buttons, so the lobby itself has to refuse to take off the
    // weapon or change a spell during a wave.
    lobby().equipRelese(worn, lobby().Equip[0]);
    lobby().SelectSkill(2);
    lobby().ApplaySkill();
    EXPECT_TRUE(seesTerm("Lobby.BetweenWaves")) << "the press says what Place said";
    EXPECT_EQ(weapon(), worn);
    // Spell 1 is still in the first slot, although spell 2 was chosen for it.
    EXPECT_EQ(lobby().getSelectSpell[0], 1);
}

}  // namespace
}  // namespace hw
