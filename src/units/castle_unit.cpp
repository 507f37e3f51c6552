/*
 * Keeps a castle's health, for either side, from its setup to the end of the battle. Hits arrive
 * through onParticleHit or the strike methods, pass through armour and end in lose, which reports
 * the result through Death at zero. A routine refreshes the bars and heals every 0.1 s, and the
 * aggro list sums damage by attacker so that HelpHero can name the worst one.
 */
#include "units/castle_unit.hpp"

#include "arena/simul_arena.hpp"
#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "heroes/player_info.hpp"
#include "platform/scene/fields.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "units/combat.hpp"
#include "units/health_bar.hpp"
#include "units/hit_objects.hpp"

namespace hw {

HW_COMPONENT(CastleUnit);

CastleUnit::CastleUnit() : dotDamage(*this, [this](const DamageInfo& tick) { DotHit(tick); }) {}

void CastleUnit::describe(Fields& fields) {
    HW_FIELDS(Castle, Enemey);
}

void CastleUnit::init(const CastleInfo& castle) {
    UpgradeCastle(castle);
    isDeath = false;
    dotDamage.clear();
    // Both bars are filled before the routine starts, because its loop ends as soon as the back
    // bar is empty.
    Castle.Ca_Back->setFill(1);
    Castle.Ca_Bar->setFill(1);
    // The former routine must stop first, or two of them would heal the castle at twice the rate.
    stop(routine);
    routine = runBound(regenerate());
}

void CastleUnit::UpgradeCastle(const CastleInfo& castle) {
    if (!Castle.CastleOBJ) Castle = Enemey ? Gamemanger::gamemanger->EnemyCastle : Gamemanger::gamemanger->AllyCastle;
    // The record's HP becomes both the current health and the maximum, so an upgrade also heals
    // the castle in full.
    castleInfo = castle;
    OriHP = castle.HP;
    Castle.CastleOBJ->setActive(true);
    showHP();
}

void CastleUnit::ResetObject() {
    init(Gamemanger::gamemanger->defenceUIManager->DeckUIReturn());
    aggro.clear();
}

void CastleUnit::showHP() {
    Castle.Ca_Text->setText(fmt::format("{}/{}", formatThousands(toInt(castleInfo.HP)), formatThousands(toInt(OriHP))));
}

Routine CastleUnit::regenerate() {
    for (TrailingFill trail; Castle.Ca_Back->fill() > 0; co_await seconds(0.1f)) {
        Castle.Ca_Bar->setFill(getHP());
        trail.follow(*Castle.Ca_Back, *Castle.Ca_Bar);
        // Capped at the maximum: 995 of 1000 with 10 to regain gives 1000.
        castleInfo.HP = std::min(castleInfo.HP + castleInfo.RecoverHp, OriHP);
    }
}

void CastleUnit::onParticleHit(Object& emitter) {
    if (const Ref<HerosOpen> heroAttack = emitter.get<HerosOpen>()) {
        takeHeroHit(*heroAttack);
    } else {
        takeParticleHit(*this, object(), emitter);
    }
}

/// A castle yields no lifesteal.
void CastleUnit::takeHeroHit(const HerosOpen& attack) {
    if (Enemey) {
        Gamemanger::gamemanger->playerInfo->ComboStackPlus();
        Gamemanger::gamemanger->playerInfo->AreaAttack(transform());
        NormalHit(attack.PlayerDamage(), false);
    } else if (const Ref<SimulArena> opponent = attack.OtehrPlay ? attack.OtehrPlay->get<SimulArena>() : nullptr) {
        // The count is raised before the test, so a stack of 5 becomes 6 and sets off the combo on
        // this hit.
        if (++opponent->ComboStack > 5) opponent->ComboAble();
        opponent->AreaAttack(transform());
        const bool steals = dice().value() < opponent->playerDetail.VampireRate;
        NormalHit(attack.PlayerDamage(), false);
        if (steals) opponent->Vamp_(0);
    }
}

float CastleUnit::NormalHit(const DamageInfo& hit, bool) {
    if (!stands()) return 0;
    tally(hit.Who, afterArmor(hit));
    lose(afterArmor(hit));
    return 0;
}

// A castle does not move, so the slow and its duration are ignored and only the damage counts. It
// is not tallied either, and so does not affect HelpHero.
void CastleUnit::SlowAttaCk(const DamageInfo& hit, float, float) {
    if (stands()) lose(afterArmor(hit));
}

void CastleUnit::DotDam(SharedDot dot) {
    dotDamage.add(std::move(dot), DotList::Merge::Newer);
}

void CastleUnit::DotHit(const DamageInfo& tick) {
    if (!stands()) return;
    Gamemanger::gamemanger->getGeneral(dice().range(0, 2) == 0 ? "Castle2" : "Castle1");
    lose(afterArmor(tick));
}

void CastleUnit::lose(float amount) {
    castleInfo.HP = std::max(castleInfo.HP - amount, 0.f);
    showHP();
    if (castleInfo.HP <= 0) Death();
}

void CastleUnit::tally(const Ref<Object>& attacker, float damage) {
    // Walked backwards so that a removal does not shift entries still to be visited. A match
    // returns at once, which can leave departed attackers nearer the front; HelpHero therefore
    // tests isOnField again.
    for (int i = aggro.count() - 1; i >= 0; --i) {
        if (aggro[i].Target == attacker) {
            aggro[i].SumDamage += damage;
            return;
        }
        if (!isOnField(aggro[i].Target)) aggro.removeAt(i);
    }
    aggro.push_back({attacker, damage});
}

Ref<Transform> CastleUnit::HelpHero() const {
    Aggro worst;
    for (const Aggro& entry : aggro) {
        // The comparison is strict, so of two attackers with 300 damage each the earlier entry
        // stays.
        if (isOnField(entry.Target) && entry.SumDamage > worst.SumDamage) worst = entry;
    }
    return worst.Target;
}

void CastleUnit::Death() {
    isDeath = true;
    Gamemanger& hub = *Gamemanger::gamemanger;
    if (hub.CurrentContent == Content::Wave) {
        hub.WaveSaveComplete(hub.playerInfo->ContentTime, /*Change=*/false, /*Lose=*/true, /*Realwave=*/true);
    } else if (hub.CurrentContent == Content::PVP) {
        // The flag is seen from the player's side: the enemy castle's fall is a win, the allied
        // one's a loss.
        hub.PvPsaveComplete(/*Lose=*/!Enemey);
    }
}

}  // namespace hw
