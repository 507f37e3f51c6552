/*
 * Plays a fight by holding and pressing keys through the player, in ticks of `kReaction`.
 * `fightUntil` updates the report on each tick and then lets `act` pick an enemy, walk or strike
 * with `closeIn`, and drink or cast. What is held down is remembered in `held_`, so direction and
 * attack keys have to go through `hold`, while single presses such as the potion go straight to
 * the player.
 */
#include "support/game/fighter.hpp"

#include "core/content.hpp"
#include "core/gamemanger.hpp"
#include "core/spell_table.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/navigation/nav_path.hpp"
#include "platform/navigation/navigation_system.hpp"
#include "platform/scene/time.hpp"
#include "support/game/game_test.hpp"
#include "units/castle_unit.hpp"
#include "units/combat.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

constexpr auto kReaction = 0.2s;
constexpr float kLongestFight = 900;
constexpr float kDrinksBelow = 0.5f;
/// An enemy is in reach when its edge is.
constexpr float kBodyRadius = 0.8f;
/// The sine of the widest angle at which a direction key still helps.
constexpr float kKeyThreshold = 0.38f;
/// The cosine of the angle within which a sword finds its mark.
constexpr float kFacing = 0.5f;

Vec3 wayTo(const Object& enemy) {
    return flattened(enemy.position() - hub().Player->position());
}

/// Round whatever stands between.
Vec3 pathTo(const Object& enemy) {
    const Vec3 from = hub().Player->position();
    const auto place = world().system<NavigationSystem>().nearest(from, Vec3(2));
    // Off the mesh there is no path to plan, so the hero heads straight for the enemy.
    if (!place) return wayTo(enemy);
    NavPath path(place->mesh, place->point);
    path.plan(enemy.position());
    const NavPath::Corner corner = path.nextCorner();
    return corner.isLast ? wayTo(enemy) : flattened(corner.position - from);
}

bool isAlive(const Object& enemy) {
    const Ref<DefenceUnit> unit = enemy.get<DefenceUnit>();
    // An object without a DefenceUnit has no death to show and counts as alive while it is active.
    return enemy.activeInTree() && !(unit && unit->isDeath);
}

/// The nearest enemy that the keys can hurt; an arena's castle and hero are found only by their colliders.
Ref<Object> chooseEnemy() {
    constexpr float kSight = 400;
    const Vec3 from = hub().Player->position();
    if (hub().CurrentContent != Content::PVP) return nearestEnemy({.from = from, .accepts = isAlive});
    HastySearch search(0);
    for (const Ref<Collider>& found : Physics::overlapSphere(from, kSight, kEnemySide)) {
        if (isAlive(found->object())) search.offer(found->transform(), squaredDistance(from, found->position()));
    }
    return search.found();
}

std::set<std::string> keysTowards(Vec3 way) {
    const Vec3 direction = normalized(way);
    std::set<std::string> keys;
    // Either axis or both may pass: a direction of (0.95, 0.31) holds right alone, while (0.8,
    // 0.6) holds right and up.
    if (std::abs(direction.x) > kKeyThreshold) keys.insert(direction.x > 0 ? "right" : "left");
    if (std::abs(direction.z) > kKeyThreshold) keys.insert(direction.z > 0 ? "up" : "down");
    return keys;
}

}  // namespace

FightReport Fighter::fightUntil(const std::function<bool()>& isOver) {
    const PlayerInfo& hero = *hub().playerInfo;
    const double start = Time::unscaledTime();
    FightReport report;
    // Starting from the present state keeps a hero who is already dead from being counted; after
    // that each change from living to dead, as seen at a tick, adds one.
    for (bool wasDead = hero.isDeath; !isOver(); player_.wait(kReaction)) {
        report.seconds = static_cast<float>(Time::unscaledTime() - start);
        if (report.seconds > kLongestFight) {
            player_.shot("endless-fight");
            throw PlayerIsStuck("the fight does not end");
        }
        report.heroDeaths += hero.isDeath && !wasDead;
        wasDead = hero.isDeath;
        // A dead hero counts as 0 whatever HPVALUE holds; a living one with 150 of 600 counts as
        // 0.25.
        const float health = hero.isDeath ? 0 : static_cast<float>(hero.playerDetail.HPVALUE) / hero.OriginalHP;
        report.lowestHeroHealth = std::min(report.lowestHeroHealth, health);
        report.lowestCastleHealth = std::min(report.lowestCastleHealth, hub().enemyManager->castleUnit->getHP());
        if (pressesKeys) act();
    }
    // Keys held since the last tick would otherwise stay down after the fight.
    hold({});
    return report;
}

void Fighter::act() {
    const PlayerInfo& hero = *hub().playerInfo;
    const Ref<Object> enemy = chooseEnemy();
    if (hero.isDeath || !enemy) return hold({});
    if (!hero.StartMove) closeIn(*enemy);
    // A running SkillAction holds back both potion and spells, but not the moving and striking
    // above.
    if (hero.SkillAction) return;
    if (static_cast<float>(hero.playerDetail.HPVALUE) < kDrinksBelow * hero.OriginalHP &&
        hero.Potion_30 >= hero.PotionCool) {
        // Drinking takes the whole turn, so no spell is cast on this tick. With an OriginalHP of
        // 600 it needs a health below 300.
        return player_.press("potion");
    }
    if (enemy) cast(*enemy);
}

void Fighter::closeIn(const Object& enemy) {
    const PlayerInfo& hero = *hub().playerInfo;
    const Vec3 way = wayTo(enemy);
    // With an AttackRange of 2, an enemy whose centre is 2.8 away is still in reach.
    const bool inReach = length(way) <= hero.AttackRange + kBodyRadius;
    const bool aimsItself = hub().attriBute.Job != static_cast<int>(Job::Warrior);
    const bool isAimed = aimsItself || dot(hub().Player->forward(), normalized(way)) > kFacing;
    // A warrior in reach who does not face the enemy within 60 degrees keeps the direction keys
    // down along with attack.
    std::set<std::string> keys = inReach && isAimed ? std::set<std::string>{} : keysTowards(pathTo(enemy));
    if (inReach) keys.insert("attack");
    hold(keys);
    if (inReach && hub().uIManager->BUTTON_COMSKILL->activeSelf()) player_.press("combo");
}

void Fighter::cast(const Object& enemy) {
    const PlayerInfo& hero = *hub().playerInfo;
    const List<int>& loadout = hub().uIManager->getSelectSpell;
    for (int slot = 0; slot < loadout.count(); ++slot) {
        if (loadout[slot] < 0 || hero.Skill_Cool[slot] > 0) continue;
        const PlayerSpellInfo& spell = hub().getPSpell()->Get(loadout[slot]);
        const float reach = std::max(spell.DistanceAction, hero.AttackRange);
        // A spell too dear or too far is passed over, so a later slot may still have its turn; the
        // first that fits ends the search.
        if (spell.MPCost > hero.playerDetail.MPVALUE || length(wayTo(enemy)) > reach) continue;
        return player_.press(fmt::format("spell{}", slot + 1));
    }
}

void Fighter::hold(const std::set<std::string>& keys) {
    // Keys in both sets are left alone, so none is pressed anew: going from right and attack to
    // right and up releases only attack and presses only up.
    for (const std::string& key : held_) {
        if (!keys.contains(key)) player_.releaseKey(key);
    }
    for (const std::string& key : keys) {
        if (!held_.contains(key)) player_.holdKey(key);
    }
    held_ = keys;
}

}  // namespace hw
