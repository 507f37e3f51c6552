// What the hero shows on the battle screen, in both languages and both shapes.

#include "hero_test.hpp"
#include "platform/visuals/screen.hpp"

namespace hw {
namespace {

// Each language is paired with one screen shape, so the shape alone keeps the names of the shots
// apart. Every look also fails the test if the player reports any flaw at that moment.
class HeroDisplay : public HeroTest, public testing::WithParamInterface<std::pair<Language, Orientation>> {
protected:
    void look(const std::string& moment) {
        player.shot(fmt::format("display-{}-{}", enumName(GetParam().second), moment));
        EXPECT_EQ(player.flaws(), "") << moment;
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, HeroDisplay,
                         testing::Values(std::pair(Language::Korean, Orientation::Landscape),
                                         std::pair(Language::English, Orientation::Portrait)));

// The three looks follow one running fight, each on top of what the last left behind. The language
// is set before the start and the screen turned after it.
TEST_P(HeroDisplay, NothingIsClippedFromLevelUpToDeath) {
    player.language = GetParam().first;
    start(Job::Wizard);
    if (GetParam().second == Orientation::Portrait) {
        player.turnUpright();
        player.wait(0.5s);
    }
    wear(ITEMSEST::MasterofMana, 7);
    // 500 more than the level asks for, so it is completed with experience to spare.
    hero().SumEXP(toInt(hero().MAX_EXP) + 500);
    for (int hit = 0; hit < hero().ComboStackMax; ++hit) hero().ComboStackPlus();
    player.press("spell1");
    player.wait(1s);
    EXPECT_EQ(spell(0).casts, 1);
    for (const char* control : {"potion", "moveSkill", "moveSkill"}) player.press(control);
    player.wait(1.2s);
    look("busy");

    hero().Blind({}, 5);
    hero().StunAttack(blow(1), 5);
    player.press("combo");
    player.wait(1.5s);
    look("blind");

    hero().ResetObject();
    player.wait(2.5s);
    look("countdown");
}

}  // namespace
}  // namespace hw
