/*
 * Sends this hero's hits and crowd control over the relay, and turns the packets that arrive into
 * effects on the local hero or on the other players' avatars. Start_Session clears the match's
 * records first; StartPVP then ties avatars to peer numbers, through which the handlers find them.
 * Fields are read by position, so each sender and its handler must keep the same order. Damage
 * from the wire is bounded before use, a blow by the local hero's health and armour and a result
 * by the largest hit reported. The handlers for blows share one damage record, so what one leaves
 * there can be used by the next.
 */
#include "realtime/combat_controller.hpp"

#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/net/relay_ops.hpp"
#include "realtime/packet_fields.hpp"
#include "realtime/pvp_enemy.hpp"
#include "realtime/realtime_arena.hpp"
#include "units/defence_unit.hpp"

namespace hw {

namespace {

constexpr float kReportSeconds = 0.05f;
/// How long chains hold the avatars that they catch.
constexpr float kChainedSeconds = 0.5f;
/// A hero whose armour would keep all of a blow out still takes this share of it, as far as bounding a blow goes.
constexpr float kSmallestShareTaken = 0.01f;
constexpr float kOverkill = 2;

/// `count` whole numbers from field `first` on; nothing if one is missing.
std::optional<List<int>> readNumbers(const RelayPacket& packet, int first, int count) {
    List<int> numbers;
    // The list's length is the cursor: with `first` 3 and two numbers read, the next comes from
    // field 5. A count of zero gives an empty list rather than nothing, and a huge count stops at
    // the first missing field, so the list never outgrows the packet.
    for (int number = 0; numbers.count() < count; numbers.push_back(number)) {
        if (!readField(packet, first + numbers.count(), number)) return std::nullopt;
    }
    return numbers;
}

}  // namespace

CombatController::CombatController() {
    Interval = kReportSeconds;
}

void CombatController::Start_Session(int peer) {
    SessionController::Start_Session(peer);
    damage = {};
    // At zero, getHitResult clamps whatever is claimed to nothing until this game reports a hit in
    // the new match.
    largestReported_ = 0;
    arenaCha = {.MyPos = peer, .arenaChas = {}};
    // Each game works out the first host from its own peer number, so no packet is needed to agree
    // on it.
    Host = peer == 1;
}

// Keeps only the record; the avatar is joined to its peer later, in StartPVP. A peer already
// recorded also counts as taken, and its first record stays.
bool CombatController::takeHero(const ArenaCha& hero) {
    AreanaAdd(hero);
    return true;
}

void CombatController::AreanaAdd(const ArenaCha& record) {
    if (std::ranges::count(arenaCha.arenaChas, record.Peer, &ArenaCha::Peer) == 0) arenaCha.arenaChas.push_back(record);
}

void CombatController::StartPVP(const List<Ref<Transform>>& objects, const List<int>& peers) {
    // The loop runs over `objects`, so `peers` needs at least as many entries. All avatars are
    // registered before startSync sets the reports going.
    for (int i = 0; i < objects.count(); ++i) addUser(objects[i]->get<PVPEnemy>(), peers[i]);
    startSync();
}

void CombatController::DisconnectPlayer(int peerId) {
    removeUser(peerId);
}

void CombatController::destroyPVP() {
    KillCoruntine();
    removeAllUsers();
}

void CombatController::place(const OhterUser& user, float t) {
    user.transform->setPosition(slerp(user.lastRealPosition, user.realPosition, t));
    // Blending rotations instead of raw angles matters at the wrap: 350 and 10 degrees lie 20
    // apart as rotations, but halfway between the bare numbers is 180.
    user.transform->setRotation(slerp(fromEuler(user.lastRealRotation), fromEuler(user.realRotation), t));
}

// Null when no user has this peer number, so handlers test the result before they use it.
Ref<PVPEnemy> CombatController::opponent(int peer) {
    const OhterUser* user = userOf(peer);
    return user ? user->transform->get<PVPEnemy>() : nullptr;
}

// Hits

void CombatController::SendDamage(const NetworkUserDamage& hit, int peer) {
    // Raised before the hit goes out, so that its answer meets a bound at least as large. It holds
    // for the match, not for one hit: after hits of 40 and 100, an answer of 150 counts as 100.
    largestReported_ = std::max(largestReported_, hit.Damage);
    send(op::kDamage, {hit.Cri, hit.Vamp, hit.Damage, hit.Property, hit.PropertyRate, peer});
}

void CombatController::Sendcondition(Mezzcondition condition, const NetworkUserDamage& hit, Vec3 hitPoint, int peer,
                                     float slowTime) {
    largestReported_ = std::max(largestReported_, hit.Damage);
    // The push uses only hitPoint and the slow only slowTime, but both always travel, because
    // getCondition reads by position.
    send(op::kCondition,
         {condition.Mezz, condition.Value, hit.Damage, hit.PropertyRate, hit.Cri, hitPoint, peer, slowTime});
}

// An unknown sender leaves Who as it is. After Start_Session it is null until the first known
// attacker, and both handlers of blows stop while it is.
void CombatController::creditAttacker(int sender) {
    if (const OhterUser* attacker = userOf(sender)) damage.Who = attacker->transform;
}

float CombatController::largestBlow() const {
    // Twice what takes the whole health through this hero's armour, so that an honest blow of a much stronger rival
    // still fells it at once, as health must fall below nothing. The element only adds to a blow, so leaving it out
    // errs on the large side.
    const PlayerInfo& hero = *hub().playerInfo;
    // With 1000 health, Armor 0.5, flexibility 0.2 and ARMORBUFF 1, 0.4 of a blow gets through, so
    // the bound is 2 * 1000 / 0.4 = 5000.
    const float kept = (1 - hero.playerDetail.Armor) * (1 - hero.playerDetail.flexibility) * hero.ARMORBUFF;
    // The floor also keeps the divisor above zero when Armor or flexibility reaches 1; the same
    // 1000 health then gives 200000.
    return kOverkill * std::max(0.f, hero.OriginalHP) / std::max(kept, kSmallestShareTaken);
}

void CombatController::getDamage(const RelayPacket& packet) {
    NetworkUserDamage hit;
    int victim = 0;
    if (refusesBlows() || !readFields(packet, hit.Cri, hit.Vamp, clamped(hit.Damage, 0, largestBlow()),
                                      within(hit.Property, 0, toInt(SpellProperty::ELE)),
                                      clamped(hit.PropertyRate, 0, peer_limits::kLargestElementalShare), victim))
        return;
    // Tested before the shared record is written, so a hit on another player does not replace the
    // last one received here.
    if (victim != MyPeer) return;
    damage.Cri = hit.Cri == 1;
    damage.Damage = hit.Damage;
    damage.property = static_cast<SpellProperty>(hit.Property);
    damage.PropertyRate = hit.PropertyRate;
    creditAttacker(packet.sender);
    hub().playerInfo->HitPeer = packet.sender;
    if (damage.Who) hub().playerInfo->NormalHit(damage, hit.Vamp == 1);
}

void CombatController::getCondition(const RelayPacket& packet) {
    Mezzcondition condition;
    NetworkUserDamage hit;
    Vec3 hitPoint{0};
    int victim = 0;
    float slowTime = 0;
    const peer_limits::CrowdControlBounds bounds = peer_limits::crowdControlBounds();
    if (refusesBlows() || !readFields(packet, within(condition.Mezz, Mezzcondition::kKnockBack, Mezzcondition::kStun),
                                      condition.Value, clamped(hit.Damage, 0, largestBlow()),
                                      clamped(hit.PropertyRate, 0, peer_limits::kLargestElementalShare), hit.Cri,
                                      hitPoint, victim, clamped(slowTime, 0, bounds.longestSlow)))
        return;
    // Value is a speed, a factor or seconds depending on the kind, so it is read unbounded and
    // limited here, once the kind is known.
    condition.Value = peer_limits::crowdControl(condition.Mezz, condition.Value, bounds);
    damage.Cri = hit.Cri == 1;
    creditAttacker(packet.sender);
    // Before there is an opponent on the field, the hero is still at the wall or in the town. Every kind reaches
    // only the hero that it names: on the scramble ground a slow for one would otherwise slow and hurt all.
    if (!damage.Who || victim != MyPeer) return;

    PlayerInfo& hero = *hub().playerInfo;
    if (condition.Mezz == Mezzcondition::kSlow) {
        damage.Damage = hit.Damage;
        damage.PropertyRate = hit.PropertyRate;
        damage.property = SpellProperty::ICE;
        hero.HitPeer = packet.sender;
        hero.SlowAttaCk(damage, condition.Value, slowTime);
    } else if (condition.Mezz == Mezzcondition::kStun) {
        // Only the critical flag and the attacker are fresh here. Amount and element remain from
        // the last hit or slow: after a hit of 80, the stun carries 80.
        hero.StunAttack(damage, condition.Value);
    } else if (condition.Mezz == Mezzcondition::kKnockBack) {
        hero.NuckBackMethod(condition.Value, hitPoint);
    }
}

void CombatController::getHP(const RelayPacket& packet) {
    float share = 0;
    // The sender picks the avatar, so a health report changes only the sender's own.
    if (const Ref<PVPEnemy> avatar = opponent(packet.sender); avatar && readFields(packet, clamped(share, 0, 1)))
        avatar->showHealth(share);
}

void CombatController::getHitResult(const RelayPacket& packet) {
    float taken = 0;
    int stealsLife = 0, attacker = 0;
    // What a hit of this game's hero has done cannot exceed the largest that it reported.
    if (!readFields(packet, clamped(taken, 0, largestReported_), stealsLife, attacker)) return;
    // Life goes only to the attacker named in the packet, while HitResult below runs for the
    // sender's avatar whoever struck.
    if (stealsLife == 1 && attacker == MyPeer) hub().playerInfo->Vamp_(taken);
    if (const Ref<PVPEnemy> avatar = opponent(packet.sender)) avatar->HitResult(taken);
}

// Targets

void CombatController::MultigetTargets(const RelayPacket& packet) {
    constexpr int kFirstTarget = 3;
    int peerCount = 0, unitCount = 0;
    // A negative count would also shift the start of the units: -2 peers would begin them at field
    // 1, on the counts themselves.
    if (!readFields(packet, peerCount, unitCount) || peerCount < 0 || unitCount < 0) return;
    const std::optional<List<int>> peers = readNumbers(packet, kFirstTarget, peerCount);
    // With 2 peers and 3 units, the peers fill fields 3 and 4 and the units 5 to 7. If the peers
    // are incomplete, their empty result is passed on, so one test below covers both lists.
    const std::optional<List<int>> units = peers ? readNumbers(packet, kFirstTarget + peerCount, unitCount) : peers;
    if (!units) return;

    List<Ref<Transform>> targets;
    for (const OhterUser& user : OtherUsers) {
        // The avatar test comes first because the result of opponent is used unchecked on the next
        // line.
        if (!user.avatar || !peers->contains(user.Peer)) continue;
        opponent(user.Peer)->ReTurncyCommand(kChainedSeconds);
        targets.push_back(user.transform);
    }
    for (const Enemys_info& entry : hub().Enemys) {
        const Ref<DefenceUnit> unit = entry.Enemys ? entry.Enemys->get<DefenceUnit>() : nullptr;
        if (unit && units->contains(unit->Netowrk_LoadNumber)) targets.push_back(entry.Enemys);
    }
    if (const Ref<PVPEnemy> caster = opponent(packet.sender)) caster->SpellTargets(targets);
}

// Owner and unit name a target together: owner 2 with unit -1 is peer 2's hero, and with unit 4
// that peer's summon number 4. The local player's targets come from the hub, as opponent covers
// only the others.
Ref<Transform> CombatController::targetOf(int owner, int unit) {
    if (owner == MyPeer) return unit == kTheHero ? hub().Player : hub().playerInfo->Sommons.withNumber(unit);
    const Ref<PVPEnemy> avatar = opponent(owner);
    if (!avatar) return {};
    return unit == kTheHero ? Ref<Transform>(avatar->transform()) : avatar->Sommons.withNumber(unit);
}

void CombatController::SinglegetTargets(const RelayPacket& packet) {
    int caster = 0, owner = 0, unit = 0, slot = 0;
    if (!readFields(packet, caster, owner, unit, slot)) return;
    if (const Ref<PVPEnemy> avatar = opponent(caster)) avatar->SpellAniamtion(slot, targetOf(owner, unit));
}

void CombatController::getSommonTarget(const RelayPacket& packet) {
    int summoner = 0, summon = 0, owner = 0, unit = 0;
    // The summon's number comes second here, before the target, whereas SinglegetTargets reads its
    // slot last.
    if (!readFields(packet, summoner, summon, owner, unit)) return;
    if (const Ref<PVPEnemy> avatar = opponent(summoner)) avatar->getSommonTarget(summon, targetOf(owner, unit));
}

}  // namespace hw
