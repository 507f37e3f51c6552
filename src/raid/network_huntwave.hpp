#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/record.hpp"

namespace hw {

class DefenceUnit;
class NetworkBoss;

/// A list of objects: the areas of the hunt, or the monster groups of one map.
struct HuntMap {
    List<Ref<Object>> Maps;
    HW_RECORD(HuntMap, Maps);
};

/// By map number. Every child of a group is a monster.
using HumtMapMonster = List<HuntMap>;

/// The spawner of one hunt area, which the realtime controller drives. In packets a monster is its index in
/// `Enemys` and a boss its map's number; a number that names nobody is ignored.
class NetworkHuntwave : public Component {
public:
    Ref<Transform> InitPos;  ///< where the hero starts
    std::string Music;
    List<std::string> BossMusic;  ///< by map number
    std::string Maps;             ///< the minimap's sprite
    HumtMapMonster Monsters;
    List<Ref<NetworkBoss>> BOSS;  ///< by map number
    List<Ref<Object>> RandomChest;
    List<Ref<Object>> ChestEffect;  ///< one for each chest

    List<Ref<DefenceUnit>> Enemys;  ///< of the running map
    int HuntLevel = 0;              ///< the monsters' level
    int EnemysNumber = 0;           ///< how many have been started

    void describe(Fields& fields) override;
    void checkData() override;

    void SettingMap(int monsterLevel, int map);
    /// The host's start.
    void inits() { intis({}); }
    /// A late joiner's start, without those that are dead already.
    void intis(const List<int>& dead);
    void BossSommon();
    /// Ends the run as won.
    void BossDeath();
    /// The boss of the running map while it is to come or fights: the summoned one, or a raid boss that stands among
    /// the monsters. None once it has fallen.
    Ref<DefenceUnit> markedBoss() const;
    void BossTargetChange(int Boss, Ref<Transform> Target);
    void UnitTarget(int Unit, Ref<Transform> Target);
    /// The numbers of the monsters that are gone, with nothing between them.
    std::string aliveEnemy() const;
    void EnemyDestory();

private:
    int MapsNumber = 0;
    bool bossFallen_ = false;
};

}  // namespace hw
