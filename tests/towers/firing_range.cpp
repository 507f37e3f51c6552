/*
 * Sets up a minimal hub for tower tests and supplies the targets and shortcuts they share. The
 * constructor has to run first, because towers and dummies reach the managers and tables through
 * the hub. Tests then place dummies, build a tower, fire or arm it by hand, and read what the
 * dummies noted.
 */
#include "firing_range.hpp"

#include "core/relic_table.hpp"
#include "core/show_damage.hpp"
#include "core/sound_manager.hpp"
#include "core/stat_data.hpp"
#include "core/unit_table.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/warrior.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/sound/audio_source.hpp"
#include "towers/tower_bullet_info.hpp"

namespace hw {
namespace {

Ref<Dummy> dummyAt(Vec3 point, int layer) {
    // The body is a sphere from 0.1 to 2.1 above the ground, and reaches 1 to each side of the
    // point, which matters wherever a test places a dummy near the edge of a blast.
    const Ref<Object> dummy = buildObject(R"({"SphereCollider": {"radius": 1, "center": [0, 1.1, 0]}})");
    dummy->setLayer(layer);
    dummy->setPosition(point);
    return dummy->add<Dummy>();
}

}  // namespace

FiringRange::FiringRange() {
    const Ref<Object> asleep = buildObject(R"({"active": false})");
    Gamemanger::gamemanger = asleep->add<Gamemanger>();
    // One more than the last index used, so that kElements itself is a valid place.
    hub().RelicsValue.resize(RelicRow::kElements + 1);
    hub().playerInfo = asleep->add<Warrior>();
    hub().soundManager = asleep->add<SoundManager>();
    hub().soundManager->FxSource = {Object::create("Speaker")->add<AudioSource>()};
    hub().DamageCanvas = asleep->add<ShowDamage>();
    hub().statData = asleep->add<statData>();
    hub().defenceUIManager = asleep->add<DefenceUIManager>();
    hub().enemyManager = asleep->add<EnemyManager>();
    hub().enemyManager->towerDataBase = loadAsset<TowerDataBase>("tables/towers");
    hub().enemyManager->EnemyDataBase = loadAsset<UIUnitDataBase>("tables/enemies");
    hub().uIManager = asleep->add<UIManager>();
    hub().uIManager->costumeManager = asleep->add<CostumeManager>();
    hub().uIManager->costumeManager->relicsDatabase = loadAsset<RelicsDatabase>("tables/relics");
}

// Sets the tower up anew at level 100 with each call, so a test that wants another critical chance
// has to set it afterwards. It takes the first projectile whether or not that is still flying, so
// let one shot finish before the next.
void FiringRange::fireOnce(D_TowerShoot& tower, Dummy& target) {
    tower.UnitInit(100);
    tower.Critical = 0;
    tower.towerSinfo->AttackCoolTime = 1000;
    tower.Bullet[0]->get<TowerBulletInfo>()->Shoot(target.object());
}

Ref<D_Trap> FiringRange::armTrap(const std::string& name, int level) {
    const Ref<D_Trap> trap = build<D_Trap>(name);
    trap->UnitInit(level);
    trap->AttackCoolTime = 1000;
    return trap;
}

Ref<Dummy> FiringRange::enemyAt(Vec3 point) {
    const Ref<Dummy> dummy = dummyAt(point, kEnemyLayer);
    // Besides its layer, an enemy needs its entry in the hub's list.
    hub().EnemyAdd({dummy->object(), "Dummy"});
    return dummy;
}

Ref<Dummy> FiringRange::allyAt(Vec3 point) {
    const Ref<Dummy> dummy = dummyAt(point, kAllyLayer);
    hub().AllyAdd(dummy->object());
    return dummy;
}

// The first stands on the center and the others follow to the right, a hundredth apart. Eight span
// only 0.07, far less than a body's radius, so the number struck shows a shot's limit of victims
// and not its reach.
List<Ref<Dummy>> FiringRange::crowdAt(Vec3 center, int count) {
    List<Ref<Dummy>> crowd;
    for (int i = 0; i < count; ++i) crowd.push_back(enemyAt(center + kRight * (0.01f * static_cast<float>(i))));
    return crowd;
}

int FiringRange::countTouched(const List<Ref<Dummy>>& dummies) {
    return static_cast<int>(std::ranges::count_if(dummies, [](const Ref<Dummy>& one) { return !one->isUntouched(); }));
}

// A projectile counts as busy while its object is active.
int FiringRange::busyProjectiles(const D_TowerShoot& tower) {
    return static_cast<int>(std::ranges::count_if(tower.Bullet, [](const Ref<Object>& b) { return b->activeSelf(); }));
}

}  // namespace hw
