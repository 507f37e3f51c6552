/*
 * Keeps a carrier's slimes and moves them between their berths and the field. load records the
 * resting poses, stow restores them, and takeOne or scatter lets slimes out. The state lives in
 * the slimes themselves: an inactive one is available, and an active one still marked dead has
 * left its berth but not yet started its life, which landSlime does.
 */
#include "units/slime_cargo.hpp"

#include "core/gamemanger.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"
#include "units/wave_field.hpp"

namespace hw {
namespace {

struct Flight {
    Ref<SommoneSlime> slime;
    Vec3 start;
    Vec3 velocity;
    float time = 0;

    Vec3 place(float halfGravity) const {
        const Vec3 straight = start + velocity * time;
        // The slime can't pass the castle line or leave the lanes; one aimed beyond them slides
        // along the edge and lands there.
        return {std::max(straight.x, WaveField::kCastleLine), straight.y - halfGravity * time * time,
                std::clamp(straight.z, WaveField::kNearLane, WaveField::kFarLane)};
    }
};

Vec3 landingPoint(Vec3 center, int index) {
    constexpr float kFanStep = 22.5f;  // radians: it scatters better than an even fan
    // Each third slime in turn loses 0, 5 or 10 of its reach. Index 5 loses 10, so a draw of 4
    // gives -6, which lands it on the opposite side of the center.
    const auto reach = static_cast<float>(dice().range(1, 60) - index % 3 * 5);
    // One step of 22.5 radians is three full turns plus about 209 degrees.
    const float angle = static_cast<float>(index) * kFanStep;
    return {center.x + reach * std::sin(angle), 0, center.z + reach * std::cos(angle)};
}

void release(SommoneSlime& slime) {
    slime.transform().setParent(nullptr);
    slime.object().setActive(true);
}

}  // namespace

void landSlime(SommoneSlime& slime, int level) {
    // Brought down before init, which takes the height of its gather point from the slime's
    // position.
    slime.transform().setPosition(flattened(slime.position()));
    slime.transform().setYaw(-270);
    slime.init(level, -1);
}

void SlimeCargo::load(const List<Ref<SommoneSlime>>& slimes, Ref<Transform> holder) {
    // The holder doubles as the mark that loading is done, so it must not be empty. A later call
    // would record slimes wherever they had ended up.
    if (holder_) return;
    holder_ = holder;
    for (const Ref<SommoneSlime>& slime : slimes) {
        berths_.push_back({slime, slime->transform().localPosition(), slime->transform().localRotation()});
    }
}

void SlimeCargo::enlist() const {
    for (const Berth& berth : berths_)
        Gamemanger::gamemanger->EnemyAdd(Enemys_info(berth.slime->transform(), berth.slime->object().name));
}

void SlimeCargo::stow(const Berth& berth) const {
    berth.slime->ResetObject();
    Transform& body = berth.slime->transform();
    // The parent comes first, because the local pose below is relative to it.
    body.setParent(holder_);
    body.setLocalPosition(berth.position);
    body.setLocalRotation(berth.rotation);
}

void SlimeCargo::stowAll() const {
    for (const Berth& berth : berths_) stow(berth);
}

Ref<SommoneSlime> SlimeCargo::takeOne() const {
    for (const Berth& berth : berths_) {
        if (berth.slime->object().activeSelf()) continue;
        // A slime that has died lies at the parking place, so it returns to its berth before it is
        // shown.
        stow(berth);
        release(*berth.slime);
        return berth.slime;
    }
    return {};
}

Routine SlimeCargo::scatter(Vec3 center, SlimeThrow how, int level) const {
    List<Flight> flights;
    for (int i = 0; i < berths_.count(); ++i) {
        const Vec3 start = berths_[i].slime->position();
        // Aiming above the ground cancels the fall: with 5 and 2.5 s the aim is 5 * 2.5 * 2.5 =
        // 31.25 high, and by the end gravity has taken off the same 31.25, leaving y = 0.
        const Vec3 aim = withY(landingPoint(center, i), how.halfGravity * how.flightSeconds * how.flightSeconds);
        flights.push_back({berths_[i].slime, start, (aim - start) / how.flightSeconds});
        release(*berths_[i].slime);
    }
    do {
        for (Flight& flight : flights) {
            // At an uneven pace a flight of 2.5 s can last from 1.25 to 5 s, so the slimes land
            // one by one.
            flight.time += Time::deltaTime() * (how.unevenPace ? dice().range(0.5f, 2.f) : 1);
            if (flight.time <= how.flightSeconds) {
                flight.slime->transform().setPosition(flight.place(how.halfGravity));
            } else {
                landSlime(*flight.slime, level);
            }
        }
        // Uses the same test as the landing above, so a landed slime leaves the list in that frame
        // and is not started twice.
        flights.removeIf([&](const Flight& flight) { return flight.time > how.flightSeconds; });
        co_await nextFrame();
    } while (!flights.empty());
}

void SlimeCargo::landStragglers(int level) const {
    for (const Berth& berth : berths_) {
        if (berth.slime->object().activeSelf() && berth.slime->isDeath) landSlime(*berth.slime, level);
    }
}

}  // namespace hw
