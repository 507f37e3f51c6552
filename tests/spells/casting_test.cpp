// Every spell of every job, cast with the keys at real wave enemies.

#include "backend/preview_job.hpp"
#include "heroes/archer_auto.hpp"
#include "heroes/hero_rules.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/sound/sound_stage.hpp"
#include "spell_range.hpp"
#include "spells/archer_spell.hpp"
#include "spells/slot_spell.hpp"
#include "town/create_character.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

// Each cast starts the pack at this health, so anything lower afterwards is a hit from that cast.
constexpr int kHealth = 100'000'000;
// Rows 0 to 6 are cast by every job and must hurt; the rows after it are cast by the Warrior alone
// and must not.
constexpr int kLastOwnRow = 6;

class Casting : public SpellRange, public testing::WithParamInterface<Job> {
protected:
    /// A pack in front of the hero, which waits to be struck.
    void gatherGoblins() {
        const List<Vec3> places{{2.5f, 0, 0}, {4, 0, 2}, {4.5f, 0, -2}, {6.5f, 0, 0.3f}, {8, 0, 2.5f}, {9, 0, -1.5f}};
        for (int i = 0; i < places.count(); ++i) {
            // Goblins are made on the first call only and reused; later calls just reset them.
            if (goblins_.count() <= i) {
                goblins_.push_back(
                    instantiate(loadTemplate("templates/units/wave_enemy:GoblinRaider"))->get<DefenceUnit>());
                goblins_[i]->init(1, 0);
            }
            // Also done right after init, so that no routine from there or from an earlier cast
            // runs on while the pack waits.
            goblins_[i]->stopAllRoutines();
            goblins_[i]->OriHP = kHealth;
            goblins_[i]->xPStat.HP = kHealth;
            goblins_[i]->transform().setPosition(kStand + places[i]);
        }
        takeStand();
    }

    bool isAnyHurt() const {
        return std::ranges::any_of(goblins_,
                                   [](const Ref<DefenceUnit>& goblin) { return goblin->xPStat.HP < kHealth; });
    }

    // One cast takes about 8 seconds: 0.5 to settle, 1.4 for the four moments and 6 for the
    // effects to play out. A failed assertion here leaves only this helper, and the caller goes on
    // to its own checks.
    void cast(int slot, const std::string& shot) {
        gatherGoblins();
        player.wait(0.5s);
        hero().playerDetail.MPVALUE = toInt(hero().OriginalMP);
        hero().Skill_Cool[0] = 0;
        // The combo slot is started by a direct call; any other slot goes through the key of the
        // first slot, so callers pass 0 for it.
        if (slot == kComboSlot) {
            hero().ActiveSkill(slot);
        } else {
            player.press("spell1");
        }
        ASSERT_TRUE(hero().SkillAction);
        // Pictures fall 0.35, 0.7, 1.05 and 1.4 seconds after the start. Without a name the waits
        // stay, so both kinds of cast have the same timing.
        for (const char* moment : {"-a", "-b", "-c", "-d"}) {
            player.wait(0.35s);
            if (!shot.empty()) player.shot(shot + moment);
        }
        player.wait(6s);
    }

    List<Ref<DefenceUnit>> goblins_;
};

TEST_P(Casting, EverySpellWorksTwiceInTheLowestAndHighestQuality) {
    startAs(GetParam());
    const auto& rows = hub().getPSpell()->spells;
    ASSERT_EQ(rows.count(), 12);
    // The Warrior goes through all 12 rows, the other jobs through the first 7.
    for (int row = 0; row < (GetParam() == Job::Warrior ? rows.count() : kLastOwnRow + 1); ++row) {
        for (const UIItemQuality quality : {UIItemQuality::Poor, UIItemQuality::CRIME}) {
            SCOPED_TRACE(rows[row].Name + " " + std::string(enumName(quality)));
            // The quality is stored before the hero is set up again, and the spell is read from
            // its slot only after that, so that the checks look at the spell now in place.
            hub().uIManager->spellSaves[row].SpellQuality = quality;
            hero().AdjustAblitiy();
            // Row 0 is cast from the combo slot, so all four choices stay -1. Row 3 gives {3, -1,
            // -1, -1} and is cast from slot 0.
            hero().PlayerInit({row == 0 ? -1 : row, -1, -1, -1});
            const int slot = row == 0 ? kComboSlot : 0;
            const Ref<SlotSpell> spell = hero().Spells[slot]->get<SlotSpell>();
            for (const bool isSecond : {false, true}) {
                // Counted anew before each cast, so the second cast must play the sound again and
                // cannot pass on the first one's.
                const int heard = spell ? soundStage().timesPlayed(spell->AudioClip) : 0;
                // Only the second cast in Poor quality is pictured; row 3 gets names with "-03-a"
                // to "-03-d" at the end.
                const bool pictured = isSecond && quality == UIItemQuality::Poor;
                cast(slot, pictured ? fmt::format("spell-{}-{:02}", static_cast<int>(GetParam()), row) : "");
                // An equality, so it also fails when a row above 6 hurts a goblin.
                EXPECT_EQ(isAnyHurt(), row <= kLastOwnRow);
                if (spell && !spell->AudioClip.empty()) {
                    EXPECT_GT(soundStage().timesPlayed(spell->AudioClip), heard);
                }
            }
        }
    }
}

// What appears on screen depends on the kind: a volley is judged by its first cube, a BOOM archer
// spell by its first charge, and the rest by the spell's own object.
bool isShowing(const AbstractSpell& spell) {
    if (const Ref<ArrowVolley> volley = spell.get<ArrowVolley>()) return volley->Cube[0]->activeInTree();
    const Ref<ArcherSpell> archer = spell.get<ArcherSpell>();
    const bool dropsCharges = archer && archer->aRCHERPELLKIND == ARCHERPELLKIND::BOOM;
    return (dropsCharges ? *archer->Thunders[0] : spell.object()).activeInTree();
}

TEST_P(Casting, TheCreationScreenShowsSevenSpells) {
    player.launch();
    player.giveConsent();
    player.logInAsGuest();
    player.passVersionCheck();
    player.nameKingdom("Emberton");
    player.click("SelectCanvas/Create");
    player.click(fmt::format("CreateCanvas/J{}", static_cast<int>(GetParam())));
    player.click("CreateCanvas/Calling/Spells");
    for (int row = 0; row <= kLastOwnRow; ++row) {
        player.wait(3s);
        player.click(fmt::format("SpellPreview/Spell{}", row));
        // The spell is looked up again at each poll, so the wait does not hold on to an object
        // from before the click.
        player.waitUntil(
            [row] { return isShowing(*CreateCharacter::createCharacter->Characters->get<PreviewJob>()->Spells[row]); },
            2s, "the spell");
        player.wait(0.18s);
        player.shot(fmt::format("preview-{}-{}", static_cast<int>(GetParam()), row));
    }
    // Asked once at the end, after all seven previews have been shown.
    EXPECT_EQ(player.flaws(), "");
}

INSTANTIATE_TEST_SUITE_P(Jobs, Casting, testing::Values(Job::Warrior, Job::Archer, Job::Gunner, Job::Wizard));

}  // namespace
}  // namespace hw
