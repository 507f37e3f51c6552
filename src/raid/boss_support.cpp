/*
 * Keeps the tally of who has hurt a boss, tells the other players whom it is after, and supplies
 * the geometry of its rings, throws and area searches. Damage is added to an `AggroList`; the
 * target drawn from it goes to `announceBossTarget` and `turnTowards`. The ring helpers share one
 * index, so a place's direction and its inset always belong together, and an `Arc` can carry a
 * thrown thing to such a place. The searches all end in `victimsAmong`, which turns raw colliders
 * into victims.
 */
#include "raid/boss_support.hpp"

#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/scene/time.hpp"
#include "platform/visuals/decal.hpp"
#include "realtime/realtime_contorll.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

constexpr float kRingRadius = 20;
constexpr float kRingStep = 22.5f;  // radians, which scatters the places
constexpr float kHalfGravity = 5;
constexpr int kStandingAggroChance = 70;

}  // namespace

void AggroList::add(const Ref<Object>& attacker, int damage) {
    const auto entry = std::ranges::find(entries_, attacker, &Aggro::Target);
    if (entry == entries_.end()) {
        entries_.push_back({attacker, static_cast<float>(damage)});
    } else {
        entry->SumDamage += static_cast<float>(damage);
    }
}

Ref<Object> AggroList::strongest() const {
    Aggro best;
    for (const Aggro& entry : entries_) {
        // The strict comparison keeps the earlier of two equals: of 30, 50 and 50 the second wins.
        // The entry without a target can win too, and the result is then as empty as if nothing
        // had been dealt.
        if (entry.SumDamage > best.SumDamage) best = entry;
    }
    return best.Target;
}

void AggroList::clearSums() {
    // The entries themselves stay, so the order in which attackers first struck goes on deciding
    // ties.
    for (Aggro& entry : entries_) entry.SumDamage = 0;
}

Ref<Object> AggroList::standingChoice(RandomSource& random) {
    if (!random.percent(kStandingAggroChance)) return {};
    const Ref<Object> chosen = strongest();
    clearSums();
    return chosen;
}

void announceBossTarget(int bossNumber, const Ref<Object>& target) {
    if (!target) return;
    RealtimeContorll& controller = *hub().realtimeContorll;
    if (target == hub().Player) return controller.SendBossTarget(bossNumber, controller.MyPeer);
    for (const auto& user : controller.OtherUsers) {
        if (user.transform == target) return controller.SendBossTarget(bossNumber, user.Peer);
    }
}

void turnTowards(Object& boss, const Ref<Object>& target, float rate) {
    if (!target) return;
    const Vec3 direction = normalized(flattened(target->position() - boss.position()));
    // A target straight above or below leaves no level direction to look in, so the boss keeps its
    // rotation. Otherwise it covers a fraction of the remaining turn: at a rate of 1.5 and a frame
    // of 0.02 seconds, 3 percent.
    if (direction != Vec3(0))
        boss.setRotation(lerp(boss.rotation(), lookRotation(direction), Time::deltaTime() * rate));
}

void paintTelegraph(Object& display, Color color) {
    for (const Ref<Decal>& mark : display.getAllInChildren<Decal>()) mark->color = color;
}

void placeLoose(Object& object, Object& anchor, Vec3 localPosition, Vec3 localAngles) {
    // Detached first, so that a former parent no longer carries the object once its world pose is
    // set.
    object.setParent(nullptr);
    object.setPosition(anchor.toWorld(localPosition));
    object.setRotation(anchor.rotation() * fromEuler(localAngles));
}

Vec3 ringDirection(int index) {
    // Index 0 points along z. Each further index adds 22.5 radians, which after three full turns
    // leaves about 209 degrees, so neighbours in the list lie on nearly opposite sides.
    const float angle = static_cast<float>(index) * kRingStep;
    return {std::sin(angle), 0, std::cos(angle)};
}

float ringInset(int index) {
    // Gives 0, 5, 10 and then 0 again, so the raid boss's ring has places at radii 20, 15 and 10.
    return static_cast<float>(index % 3 * 5);
}

Vec3 ringPlace(Vec3 center, int index) {
    return center + ringDirection(index) * (kRingRadius - ringInset(index));
}

Arc::Arc(Vec3 start, Vec3 goal)
    : start_(start), velocity_(raised(goal - start, kHalfGravity * kFlight * kFlight) / kFlight) {}

Vec3 Arc::at(float time) const {
    return raised(start_ + velocity_ * time, -kHalfGravity * time * time);
}

List<Victim> victimsAmong(const Colliders& found) {
    List<Victim> victims;
    for (const Ref<Collider>& collider : found) {
        // Colliders that carry no unit are dropped. The rest give one entry each, without merging
        // those of the same unit.
        if (const Ref<AllUniOBJ> unit = collider->get<AllUniOBJ>())
            victims.push_back({collider->object(), unit, collider->get<PlayerInfo>()});
    }
    return victims;
}

List<Victim> victimsIn(Vec3 center, float radius) {
    return victimsAmong(Physics::overlapSphere(center, radius, kPlayerSide));
}

std::optional<Victim> anyVictimIn(Vec3 center, float radius) {
    const List<Victim> victims = victimsIn(center, radius);
    // Nothing can be drawn from an empty list. Otherwise the draw excludes its upper bound, so the
    // index is valid.
    if (victims.empty()) return std::nullopt;
    return victims[dice().range(0, victims.count())];
}

}  // namespace hw
