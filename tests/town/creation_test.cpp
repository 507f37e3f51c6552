/*
 * Drives hero creation from the first launch to the battle and checks the choices, names, roster
 * and clothes along the way. The fixture walks to the character screen and wraps the repeated
 * clicks, while the tests compare the controls with the state behind them: the preview's Charater,
 * the appearance tables and the wardrobe. Textures are compared by their pixels where a copy may
 * have been painted. Several tests take screenshots, which also require the screen to have no
 * flaws.
 */
#include "arena/info_send.hpp"
#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "core/text_aram.hpp"
#include "lobby/ui_3d_character.hpp"
#include "platform/models/model.hpp"
#include "platform/models/model_shape.hpp"
#include "platform/models/painted_texture.hpp"
#include "platform/models/texture.hpp"
#include "platform/scene/fields.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "platform/visuals/screen.hpp"
#include "support/game/game_test.hpp"
#include "town/appearance_tables.hpp"
#include "town/charater.hpp"
#include "town/create_character.hpp"
#include "town/texture_factory.hpp"
#include "town/wear_script.hpp"

namespace hw {
namespace {

/// Whether the garment's first solid pixel shows at its place on the skin.
bool laidAt(const Texture& skin, const Texture& garment, TextureType kind) {
    // Return_XY gives the garment's top left corner on the skin as text, "x/y", so place[0] is the
    // column and place[1] the row.
    const auto place = splitInts(TextureFactory::Return_XY(kind), '/');
    for (int y = 0; y < garment.height(); ++y) {
        for (int x = 0; x < garment.width(); ++x) {
            // Only a fully opaque pixel must appear unchanged on the skin; a translucent one may
            // be blended with what lies below. The first one found, row by row, decides the
            // answer.
            if (garment.pixel(x, y).a == 255) return skin.pixel(place[0] + x, place[1] + y) == garment.pixel(x, y);
        }
    }
    // A garment without a single opaque pixel proves nothing and counts as not laid.
    return false;
}

class Creation : public GameTest {
protected:
    // The steps follow the order in which a first launch asks for them, and each needs the screen
    // that the one before it opens. The last wait lets the character screen settle.
    void reachCharacterScreen() {
        player.launch();
        player.giveConsent();
        player.logInAsGuest();
        player.passVersionCheck();
        player.nameKingdom("Emberton");
        player.wait(3s);
    }
    // Picking the look comes first, since the one Change button acts on whichever look is open.
    // Zero times only opens it.
    void change(const std::string& look, int times) {
        player.click("Looks/" + look);
        for (int i = 0; i < times; ++i) player.click("Looks/Change");
    }
    // Sets the field directly and then presses Confirm, so the name must already pass the rules
    // that grey the button.
    void offerName(const std::string& name) {
        screen().loginScript->CharacterName->setText(name);
        player.click("Nickname/Confirm");
    }
    // The slot is named by its place, "Zero" to "Two", and the typed name has to be that of the
    // hero in it, or Yes stays greyed.
    void remove(const std::string& slot, const std::string& typed) {
        player.click("Roster/" + slot + "/Remove");
        player.type("TypedName", typed);
        EXPECT_EQ(player.flaws(), "");
        player.click("WarringRemove/Yes");
    }
    void look(const std::string& picture) {
        // Gives animations time to finish, so that neither the check for flaws nor the picture
        // catches a screen in motion.
        player.wait(1.5s);
        EXPECT_EQ(player.flaws(), "") << picture;
        player.shot(picture);
    }
    // Within the fixture this name hides the global screen(), which therefore has to be written
    // hw::screen().
    static CreateCharacter& screen() { return *CreateCharacter::createCharacter; }
};

TEST_F(Creation, WithoutAHairstyleTheChoiceNamesTheCropThatShows) {
    reachCharacterScreen();
    player.click("SelectCanvas/Create");
    player.click("Calling/Next");
    player.click("Looks/Hair");
    const Charater& preview = *screen().CurrentSkinRender->object().parent()->get<Charater>();
    // Presses on until no hair model hangs on the head. The limit of 12 keeps a choice that never
    // reaches "none" from looping for ever; the assertion after it then fails.
    for (int i = 0; i < 12 && preview.HAIR->childCount() > 0; ++i) player.click("Looks/Change");
    ASSERT_EQ(preview.HAIR->childCount(), 0);
    EXPECT_EQ(player.reads("Looks/Panel/Changer/Value"), "Cropped");
    look("create-cropped");
    // The same empty choice reads differently by look: no hair is "Cropped", no beard is "None".
    player.click("Looks/Beard");
    EXPECT_EQ(player.reads("Looks/Panel/Changer/Value"), "None");
}

TEST_F(Creation, HeroLooksAsChosenInBattleAndAfterARestart) {
    reachCharacterScreen();
    player.click("SelectCanvas/Create");
    look("create-calling");
    player.click("Calling/J4");
    player.click("Calling/G2");
    player.click("Calling/Spells");
    player.click("SpellPreview/Spell1");
    look("create-spells");
    player.click("SpellPreview/Back");
    player.click("Calling/Next");
    change("Face", 3);
    change("Hair", 8);  // past the last, through none, to the first
    change("Color", 5);
    look("create-looks");
    player.click("Looks/Next");
    player.click("Nickname/Random");
    look("create-name");
    player.click("Nickname/Confirm");
    player.waitUntilShown("SelectCanvas/Start");
    look("select");
    player.enterWorld();

    // The first round checks the hero as just created, the second after a restart, when her looks
    // can only come from what was saved.
    for (int visit = 0; visit < 2; ++visit) {
        const Charater& hero = *hub().Player->get<Charater>();
        // Job 4, gender 2 and tribe 1 as picked, then hair 0 after going round, -1 for the beard
        // nobody chose, colour 5 and face 3.
        EXPECT_EQ(toJson(hub().attriBute), toJson(CharacterAttriBute{4, 2, 1, 0, -1, 5, 3}));
        EXPECT_EQ(hero.Gender, GENDER::Female);
        EXPECT_EQ(hero.HAIR->child(0)->get<Model>()->shape(), ModelShape::named("hair_flowing"));
        EXPECT_EQ(hero.HAIR->child(0)->get<Model>()->texture(), PaintedTexture::named("dye_rose"));
        EXPECT_TRUE(
            std::ranges::equal(hero.baseTexture->pixels(), PaintedTexture::named("hero_face_elegant")->pixels()));
        if (visit == 0) player.restartGame();
    }

    // Another player sees her in her profile, on the model that then shows that player's own face again.
    const InfoSend wizard{
        .Id = player.userId(), .Nick = gateway().MyNickname, .Level = 1, .Job = 4, .Tribe = 1, .Gender = 2};
    // The profile's data has to be gathered before this, while the gateway still belongs to the
    // hero being described.
    player.quitGame();
    // Bea has the same gender as the hero she looks at, so both are shown on the same model and a
    // face left over from the profile would be noticed.
    player.startAs({.userName = "Bea", .gender = 2, .gems = 1});
    gateway().getPlayerInfo(wizard, 0);
    player.waitUntilShown("ProfileWindow");
    const auto& rows = gateway().uI3DCharacter->character;
    // Rows are found by gender, and the reference is kept to look at the same model again once the
    // profile is closed.
    const Charater& shown = *std::ranges::find(rows, 2, &ViewList::Gender)->Character->get<Charater>();
    EXPECT_EQ(shown.HAIR->child(0)->get<Model>()->texture(), PaintedTexture::named("dye_rose"));
    EXPECT_TRUE(std::ranges::equal(shown.baseTexture->pixels(), PaintedTexture::named("hero_face_elegant")->pixels()));
    player.click("ProfileWindow/Close");
    player.openMenu("Inventory");
    // Opening the inventory must put Bea's own face back on the model that has just worn the other
    // hero's.
    EXPECT_TRUE(std::ranges::equal(shown.baseTexture->pixels(), PaintedTexture::named("hero_face_bright")->pixels()));
}

TEST_F(Creation, RefusesBadNamesAndOrcsAndSendsOnlyOnce) {
    player.language = Language::Korean;
    reachCharacterScreen();
    // Takes the name "Rowan", so that offering it again later is refused as a duplicate.
    player.createHero(Job::Archer, "Rowan");
    player.click("SelectCanvas/Create");
    player.click("Calling/J3");
    // The orcs are refused as they are picked, and Next is greyed until another people is chosen.
    player.click("Calling/T2");
    EXPECT_TRUE(player.sees("오크 종족"));
    EXPECT_FALSE(player.canClick("Calling/Next"));
    look("create-orc");
    player.click("Calling/T1");
    player.click("Calling/Next");
    player.click("Looks/Beard");
    look("create-looks-ko");
    player.click("Looks/Next");
    // A name that the rules refuse greys Confirm, which says why; one that another hero has is refused on the press.
    for (const auto& [name, refusal] : std::initializer_list<std::pair<const char*, const char*>>{
             {"", "3~12자"}, {"Al", "3~12자"}, {"Al_ba", "사용할 수 없는"}, {"Abcdefghijklm", "3~12자"}}) {
        screen().loginScript->CharacterName->setText(name);
        // The button follows the field a moment later, not within setText itself.
        player.wait(0.1s);
        EXPECT_FALSE(player.canClick("Nickname/Confirm")) << name;
        EXPECT_NE(player.reads("Nickname/Confirm").find(refusal), std::string::npos) << name;
    }
    // "Rowan" keeps every rule, so Confirm is not greyed and the refusal comes only after the
    // press.
    offerName("Rowan");
    // The name's prompt also says how long it may be: only the toast line tells a refusal.
    EXPECT_NE(screen().textAram->AramText->text().find("중복된"), std::string::npos);
    // Lengths count UTF-16 code units.
    for (const auto& [name, accepted] : {std::pair{"Abc", true},
                                         {"Abcdefghijkl", true},
                                         {"가나다라마바사아자차카타", true},
                                         {"가나다라마바사아자차카타파", false}}) {
        // Twelve units are the most allowed. Twelve Hangul syllables pass although they take 36
        // bytes in UTF-8, and a thirteenth is refused, so counting bytes would fail here.
        EXPECT_EQ(screen().acceptsName(name, CreateCharacter::kNickname), accepted) << name;
    }

    screen().loginScript->CharacterName->setText("가나다");
    // Both presses come before any answer can arrive. Only the first may create a hero, and with
    // the name that stood in the field then: Rowan and this one make two.
    screen().CreateCharacterButton();
    screen().loginScript->CharacterName->setText("Edited");
    screen().CreateCharacterButton();
    player.wait(1s);
    const auto& heroes = screen().loginScript->SelectCharacterInfo;
    ASSERT_EQ(heroes.count(), 2);
    EXPECT_EQ(heroes[1].NickName, "가나다");
}

TEST_F(Creation, ThreeSlotsAndOneRemovalADay) {
    reachCharacterScreen();
    player.createHero(Job::Warrior, "Ash");
    player.createHero(Job::Gunner, "Birch");
    player.createHero(Job::Archer, "Cedar");
    // Three heroes fill the roster, and the greyed button says so itself.
    EXPECT_FALSE(player.canClick("SelectCanvas/Create"));
    EXPECT_EQ(player.reads("SelectCanvas/Create/Label"), "All slots are full.");
    look("select-full");

    // Delete is greyed until the hero's very name is typed, and says what is wanted.
    player.click("Roster/Two/Remove");
    for (const auto& [typed, why] :
         {std::pair{"", "Type the hero's name"}, {"Birch", "That is not the hero's name."}}) {
        // This is Cedar's slot, so an empty name and the name of another existing hero are both
        // wrong, each with its own reason on the button.
        player.find("TypedName")->get<InputField>()->setText(typed);
        player.wait(0.1s);
        EXPECT_FALSE(player.canClick("WarringRemove/Yes")) << typed;
        EXPECT_EQ(player.reads("WarringRemove/Yes/Label"), why);
    }
    look("remove-unnamed");
    player.click("WarringRemove/No");

    remove("Zero", "Ash");
    player.waitToSee("has been deleted");
    EXPECT_TRUE(player.canClick("SelectCanvas/Create"));
    // Birch is still in "One" after Ash has gone from "Zero": removing a hero does not move the
    // others up.
    remove("One", "Birch");
    // The name is right this time, so it is the daily limit that refuses, and both remaining
    // heroes stay.
    player.waitToSee("Only one hero");
    EXPECT_EQ(screen().loginScript->SelectCharacterInfo.count(), 2);
}

TEST_F(Creation, AFemaleOrcIsShownAsAnOrcAndHerHumanSisterAsAHuman) {
    reachCharacterScreen();
    player.click("SelectCanvas/Create");
    // The gender is picked once and has to hold while the people changes beneath it.
    player.click("Calling/G2");
    const struct {
        const char* toggle;
        const char* shape;
        TRIBE tribe;
    } choices[] = {{"Calling/T2", "hero_orc_female", TRIBE::Orc}, {"Calling/T1", "hero_human_female", TRIBE::Human}};
    for (const auto& choice : choices) {
        player.click(choice.toggle);
        look(fmt::format("create-{}", choice.shape));
        // Shape, tribe and gender are checked apart, since the right data could still be drawn
        // with the wrong model.
        EXPECT_EQ(screen().Characters->child(1)->get<Model>()->shape(), ModelShape::named(choice.shape));
        EXPECT_EQ(screen().Characters->get<Charater>()->tribe, choice.tribe);
        EXPECT_EQ(screen().Characters->get<Charater>()->Gender, GENDER::Female);
    }
    // The loop ended on the human, so the orc is picked again for the portrait picture.
    player.click("Calling/T2");
    hw::screen().setOrientation(Orientation::Portrait);
    look("create-orc-female-portrait");
}

// A look's choice reads which of how many it is, and going round comes back to the first.
TEST_F(Creation, ALookReadsWhichOfHowManyItIs) {
    reachCharacterScreen();
    player.click("SelectCanvas/Create");
    player.click("Calling/Next");
    player.click("Looks/Color");
    const int colours = AppearanceTables::of(screen().CurrentAttriBute).HairColor_Period;
    // With a single colour, a press would change nothing and the reading below would prove
    // nothing.
    ASSERT_GT(colours, 1);
    EXPECT_EQ(player.reads("Looks/Panel/Changer/Value"), fmt::format("1/{}", colours));
    player.click("Looks/Change");
    EXPECT_EQ(player.reads("Looks/Panel/Changer/Value"), fmt::format("2/{}", colours));
    // One press has been made already, so these complete exactly one round. With six colours, the
    // five presses from 2/6 lead through 6/6 back to 1/6.
    change("Color", colours - 1);
    EXPECT_EQ(player.reads("Looks/Panel/Changer/Value"), fmt::format("1/{}", colours));
    look("create-colour-choice");
    // Each look counts its own choices.
    const AppearanceTables& tables = AppearanceTables::of(screen().CurrentAttriBute);
    // If hair and face had equally many choices, a count taken from the wrong look would go
    // unnoticed.
    ASSERT_NE(tables.HairStr.count(), tables.Facestr.count());
    for (const auto& [which, choices] : {std::pair{"Hair", tables.HairStr.count()}, {"Face", tables.Facestr.count()}}) {
        player.click(fmt::format("Looks/{}", which));
        // Having no hair shows a word instead of a number; one more press leads on to the first
        // style.
        if (player.reads("Looks/Panel/Changer/Value") == "Cropped") player.click("Looks/Change");
        const std::string value = player.reads("Looks/Panel/Changer/Value");
        EXPECT_TRUE(value.ends_with(fmt::format("/{}", choices))) << which << ": " << value;
    }
}

// Both peoples of both kinds wear their calling's clothes in the preview, and its history is their own.
TEST_F(Creation, EveryPreviewWearsItsCallingAndTellsItsOwnPeoplesHistory) {
    reachCharacterScreen();
    player.click("SelectCanvas/Create");
    for (const auto& [tribe, name, history] :
         {std::tuple{"T1", "Human", "Human_Story"}, std::tuple{"T2", "Orc", "Orc_Story"}}) {
        player.click(std::string("Calling/") + tribe);
        for (const char* gender : {"G1", "G2"}) {
            player.click(std::string("Calling/") + gender);
            for (int job = 1; job <= 4; ++job) {
                player.click(fmt::format("Calling/J{}", job));
                // Fetched again after each pick, so that the checks read the preview as it now is.
                const Charater& preview = *screen().Characters->get<Charater>();
                const std::string who = fmt::format("{}{}J{}", tribe, gender, job);
                // A woman of either people wears what a human woman of her calling wears.
                const WearScript& wardrobe = *WearScript::wearScript;
                // Callings count from 1 and the wardrobe from 0, so J1 wears entry 0. The wardrobe
                // is chosen by gender alone.
                const WEARITEM& clothes =
                    (std::string_view(gender) == "G2" ? wardrobe.wEARITEfMs : wardrobe.wEARITEMs)[job - 1];
                EXPECT_EQ(preview.Gender, std::string_view(gender) == "G2" ? GENDER::Female : GENDER::Male) << who;
                EXPECT_EQ(preview.TorsoBundle, clothes.FirstTorso) << who;
                EXPECT_EQ(preview.PantBundle, clothes.FirstPants) << who;
                EXPECT_EQ(preview.GloveBundle, clothes.FirstGlove) << who;
                EXPECT_EQ(preview.ShoeBundle, clothes.FirstShose) << who;
                ASSERT_TRUE(clothes.FirstTorso && clothes.FirstPants) << who;
                // A merged texture that is still the base one means that no garment was painted
                // on.
                EXPECT_NE(preview.mergedTexture, preview.baseTexture) << who << " is bare";
                // Painting is not enough: the renderer must also have been given the painted
                // texture.
                EXPECT_EQ(preview.CurrentSkinRender->texture(), preview.mergedTexture) << who << " is drawn bare";
                for (const auto& [garment, kind] : {std::pair{clothes.FirstTorso, TextureType::Torso},
                                                    {clothes.FirstGlove, TextureType::Glove},
                                                    {clothes.FirstPants, TextureType::Pants},
                                                    {clothes.FirstShose, TextureType::Shoe}}) {
                    // Each garment is looked up on the merged skin at the place for its kind. One
                    // that is absent fails as well.
                    EXPECT_TRUE(garment && laidAt(*preview.mergedTexture, *garment, kind)) << who << toInt(kind);
                }
            }
        }
        // Name and history depend only on the people, so they are read once all its genders and
        // callings have been tried.
        EXPECT_EQ(screen().loginScript->TrieName->text(), name);
        EXPECT_EQ(screen().loginScript->TribeStroy->text(), term(history));
    }
    // The last picks still stand here: an orc woman of the fourth calling.
    look("create-orc-female-dressed");
}

}  // namespace
}  // namespace hw
