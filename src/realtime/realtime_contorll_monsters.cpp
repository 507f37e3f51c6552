/*
 * Turns boss and monster events of a hunt into relay packets, and applies those that come in. Each
 * event sender puts the index of the boss or monster first, so a handler finds its target from
 * field 1 before it trusts the rest. Values that a peer names are checked against the target's
 * health or the map, and a packet that names nobody on the field, or cannot be read, is dropped
 * without effect.
 */
#include "realtime/realtime_contorll.hpp"

#include "platform/net/relay_ops.hpp"
#include "raid/boss_unit.hpp"
#include "raid/network_boss.hpp"
#include "raid/network_huntwave.hpp"
#include "realtime/packet_fields.hpp"
#include "realtime/realtime_arena.hpp"

namespace hw {
namespace {

/// The raid boss goes by its number among the monsters, which is never that of a map.
Ref<BossUnit> raidBossOf(const Ref<NetworkHuntwave>& wave, const RelayPacket& packet) {
    // A missing number becomes -1, which is no index, so the packet finds nobody. A monster that
    // has no BossUnit gives an empty reference as well, and callers test for that.
    const int number = packet.data.getInt(1).value_or(-1);
    return wave && wave->Enemys.hasIndex(number) && wave->Enemys[number] ? wave->Enemys[number]->get<BossUnit>()
                                                                         : nullptr;
}

/// No blow or heal can do more than the whole health bar of the one that it reaches.
int wholeHealth(const DefenceUnit& unit) {
    // The floor of 0 keeps the callers' ranges in order: with a negative OriHP, the upper bound
    // would otherwise lie below the lower one.
    return std::max(0, toInt(unit.OriHP));
}

}  // namespace

void RealtimeContorll::SendBossTarget(int Boss, int Target) {
    send(op::kBossTarget, {Boss, Target});
}

void RealtimeContorll::sendBossHP(int Boss, int Damage) {
    send(op::kBossDamage, {Boss, Damage});
}

void RealtimeContorll::SendBossSkill(int Boss, int Number, Vec3 HostPos) {
    send(op::kBossSkill, {Boss, Number, HostPos});
}

void RealtimeContorll::SendBossPos(int Boss, Vec2 Pos, float Roty, float Time) {
    // The ground position travels in the first two components: x 12 and z 30 go out as (12, 30,
    // 0). getBossPos must read them back from x and y.
    send(op::kBossPose, {Boss, Vec3(Pos, 0), Roty, Time});
}

void RealtimeContorll::SendBossAttack(int Boss, int AttackValue) {
    send(op::kBossAttack, {Boss, AttackValue});
}

void RealtimeContorll::SendBossHeal(int Boss, int Damage) {
    send(op::kBossHeal, {Boss, Damage});
}

void RealtimeContorll::SendBossHp_Fill(int Boss, float Fill) {
    send(op::kBossFill, {Boss, Fill});
}

void RealtimeContorll::SendUnitHp(int Unit, int Damage) {
    send(op::kUnitHealth, {Unit, Damage});
}

void RealtimeContorll::SendUnitTarget(int Unit) {
    // Names this game's own peer, so that the receivers look up the avatar of this hero as the
    // monster's target.
    send(op::kUnitTarget, {Unit, MyPeer});
}

void RealtimeContorll::announceVictory() {
    // Goes through the arena directly, because send() addresses the other peers and not the relay.
    realtimeArena->sendToRelay(op::kMatchEnd, {});
}

// An inactive boss counts as absent, as does an empty place in the list, so handlers need only
// test the result.
Ref<NetworkBoss> RealtimeContorll::bossOf(const RelayPacket& packet) const {
    const int number = packet.data.getInt(1).value_or(-1);
    if (!networkHuntwave || !networkHuntwave->BOSS.hasIndex(number)) return {};
    const Ref<NetworkBoss> boss = networkHuntwave->BOSS[number];
    return boss && boss->object().activeSelf() ? boss : nullptr;
}

bool RealtimeContorll::isMonster(int number) const {
    return networkHuntwave && networkHuntwave->Enemys.hasIndex(number) && networkHuntwave->Enemys[number];
}

void RealtimeContorll::getBossTarget(const RelayPacket& packet) {
    int number = 0, peer = 0;
    if (!bossOf(packet) || !readFields(packet, number, peer)) return;
    // If the target has no avatar here, the boss keeps the target that it had.
    if (const OhterUser* target = userOf(peer)) networkHuntwave->BossTargetChange(number, target->transform);
}

// A map boss and the raid boss share this packet. Their numbers never coincide, so at most one of
// the two branches applies.
void RealtimeContorll::getBossHP(const RelayPacket& packet) {
    int damage = 0;
    // The sender may have no avatar here. The damage still counts, and is then passed on with an
    // empty transform.
    const OhterUser* attacker = userOf(packet.sender);
    const Ref<Transform> avatar = attacker ? attacker->transform : nullptr;
    if (const Ref<NetworkBoss> boss = bossOf(packet);
        boss && readField(packet, 2, clamped(damage, 0, wholeHealth(*boss))))
        boss->NetworkHp(damage, avatar);
    // The limit is that boss's own bar: with 5000 health, a reported 9000 lands as 5000, and a
    // negative amount as 0.
    if (const Ref<BossUnit> boss = raidBossOf(networkHuntwave, packet);
        boss && readField(packet, 2, clamped(damage, 0, wholeHealth(*boss))))
        boss->NetworkHP(damage, avatar);
}

void RealtimeContorll::getBossSkill(const RelayPacket& packet) {
    int number = 0, slot = 0;
    Vec3 place{0};
    // All fields are read before either boss is looked up, so a place off the map stops the skill
    // for both.
    if (!readFields(packet, number, slot, onTheMap(place))) return;
    if (const Ref<NetworkBoss> boss = bossOf(packet)) boss->NetworkSkill(slot, place);
    if (const Ref<BossUnit> boss = raidBossOf(networkHuntwave, packet)) boss->NetworkSkill(slot, place);
}

void RealtimeContorll::getBossPos(const RelayPacket& packet) {
    int number = 0;
    Vec3 place{0};
    float yaw = 0, lerpTime = 0;
    const Ref<NetworkBoss> boss = bossOf(packet);
    // The game that reported the pose must not glide its own boss towards it. A yaw beyond a whole
    // turn rejects the packet, while the glide time is only brought into range.
    if (boss && packet.sender != MyPeer &&
        readFields(packet, number, onTheMap(place), within(yaw, -peer_limits::kWholeTurn, peer_limits::kWholeTurn),
                   clamped(lerpTime, 0, peer_limits::kLongestGlide)))
        boss->NetgetBossPos(place.x, place.y, yaw, lerpTime);
}

void RealtimeContorll::getBossAttack(const RelayPacket& packet) {
    int variant = 0;
    if (const Ref<NetworkBoss> boss = bossOf(packet); boss && readField(packet, 2, variant))
        boss->NetworkAttack(variant);
}

void RealtimeContorll::getBossHeal(const RelayPacket& packet) {
    int heal = 0;
    const Ref<NetworkBoss> boss = bossOf(packet);
    // The lower bound of 0 keeps a negative heal from acting as damage.
    if (boss && readField(packet, 2, clamped(heal, 0, wholeHealth(*boss)))) boss->NetworkHeal(heal);
}

void RealtimeContorll::getBossHP_Fill(const RelayPacket& packet) {
    float fill = 0;
    const Ref<NetworkBoss> boss = bossOf(packet);
    // The fill is a share of the bar, so 1.3 is taken as 1.
    if (boss && readField(packet, 2, clamped(fill, 0, 1))) boss->networkHp_Fill(fill);
}

void RealtimeContorll::getUnitHP(const RelayPacket& packet) {
    int number = 0, amount = 0;
    // The number is read alone first, because the range for the amount depends on the monster that
    // it names.
    if (!readField(packet, 1, number) || !isMonster(number)) return;
    // A heal is negated.
    DefenceUnit& monster = *networkHuntwave->Enemys[number];
    const int whole = wholeHealth(monster);
    // For a monster with 800 health, -1000 becomes -800, and so heals no more than a whole bar.
    if (readField(packet, 2, clamped(amount, -whole, whole))) monster.NetworkDamage(amount);
}

void RealtimeContorll::getUnitTarget(const RelayPacket& packet) {
    int number = 0, peer = 0;
    // isMonster must pass before the number is handed on as an index.
    if (!readFields(packet, number, peer) || !isMonster(number)) return;
    if (const OhterUser* target = userOf(peer)) networkHuntwave->UnitTarget(number, target->transform);
}

}  // namespace hw
