#pragma once

#include "platform/physics/physics.hpp"
#include "platform/scene/object.hpp"
#include "units/all_uni_obj.hpp"

// What the hunt's bosses, the Infinity room's and the raid boss have in common.
namespace hw {

class PlayerInfo;
class RandomSource;

/// How much each attacker has dealt to a boss. Those who are not known share the entry without a target.
class AggroList {
public:
    void add(const Ref<Object>& attacker, int damage);
    /// The earliest of those who have dealt the most; nobody if nothing was dealt.
    Ref<Object> strongest() const;
    void clearSums();
    /// The periodic choice of a boss that holds its ground: seven times in ten the strongest, after which the sums
    /// start again; otherwise nobody, so that the nearest is sought, and the sums stand.
    Ref<Object> standingChoice(RandomSource& random);

private:
    List<Aggro> entries_;
};

/// Tells the other players of a hunt which of them a boss is after. An allied unit is not announced.
void announceBossTarget(int bossNumber, const Ref<Object>& target);

/// One frame of a slow, level turn.
void turnTowards(Object& boss, const Ref<Object>& target, float rate);

/// Colours every ground mark on and below `display`.
void paintTelegraph(Object& display, Color color);

/// Puts the object at a pose in the frame of `anchor`, and leaves it loose in the world there.
void placeLoose(Object& object, Object& anchor, Vec3 localPosition, Vec3 localAngles = Vec3(0));

/// The direction of the `index`th place of a ring, and how much nearer than the ring's radius it lies.
Vec3 ringDirection(int index);
float ringInset(int index);
/// The `index`th place of the raid boss's ring around `center`.
Vec3 ringPlace(Vec3 center, int index);

/// A thrown thing that comes down on its goal after `kFlight` seconds.
class Arc {
public:
    static constexpr float kFlight = 2.5f;

    Arc(Vec3 start, Vec3 goal);
    Vec3 at(float time) const;

private:
    Vec3 start_;
    Vec3 velocity_;
};

/// One of the player's side, as an area attack finds it.
struct Victim {
    Ref<Object> object;
    Ref<AllUniOBJ> unit;
    Ref<PlayerInfo> hero;  ///< only for the local hero
};

List<Victim> victimsAmong(const Colliders& found);
List<Victim> victimsIn(Vec3 center, float radius);
/// One of them at random, if there are any.
std::optional<Victim> anyVictimIn(Vec3 center, float radius);

}  // namespace hw
