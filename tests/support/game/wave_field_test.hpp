#pragma once

#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "support/game/game_test.hpp"
#include "units/combat.hpp"
#include "units/defence_unit.hpp"

namespace hw {

/// The whole game, standing idle on the Wave field.
class WaveFieldTest : public GameTest {
protected:
    void SetUp() override { player.startAs(); }

    static EnemyManager& battle() { return *hub().enemyManager; }

    void startWave(int number) {
        battle().CurrentWave = number;
        if (player.isShown("ResultWindow")) hub().PlayerBackButton();
        player.click("WaveMenu/Start");
    }
    /// Strikes down whatever comes, until the wave is over.
    void winWave() {
        player.waitUntil(
            [] {
                for (const Enemys_info& enemy : List<Enemys_info>(hub().Enemys)) {
                    if (isOnField(enemy.Enemys)) hit(*enemy.Enemys->get<AllUniOBJ>(), kLethal);
                }
                return !hub().WavIng;
            },
            200s, "the victory");
    }

    /// Everyone of that class who stands on the slot.
    template <class Unit>
    static List<Ref<Unit>> placedOn(int slot) {
        List<Ref<Unit>> found;
        for (const BuildDefence& entry : battle().BuildDefence) {
            if (entry.Base == slot) found.push_back(entry.Defence->get<Unit>());
        }
        return found;
    }

    /// An enemy that stands still and outlasts every test.
    static Ref<DefenceUnit> dummyAt(Vec3 point) {
        const Ref<DefenceUnit> dummy =
            instantiate(loadTemplate("templates/units/wave_enemy:GoblinRaider"), point, kNoRotation)
                ->get<DefenceUnit>();
        dummy->init(1, 0);
        dummy->Stun = true;
        dummy->OriHP = dummy->xPStat.HP = kDummyHp;
        return dummy;
    }
    static int damageTo(const Ref<DefenceUnit>& dummy) { return kDummyHp - dummy->xPStat.HP; }
    static void hit(AllUniOBJ& victim, float damage) { victim.NormalHit({.Damage = damage, .Who = {}}, false); }

    static constexpr int kDummyHp = 10'000'000;
    static constexpr float kLethal = 1e8f;
    static constexpr int kSoldierSlot = 6, kBossSlot = 30, kOtherBossSlot = 31;
    static constexpr int kSwordsman = 0, kArcher = 1, kSpearman = 2, kMage = 3, kPriest = 4, kCavalry = 5;
};

}  // namespace hw
