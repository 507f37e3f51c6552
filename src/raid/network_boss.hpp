#pragma once

#include "platform/sound/sound.hpp"
#include "raid/boss_support.hpp"
#include "raid/casting_boss.hpp"

namespace hw {

class RealtimeContorll;

/// The boss of a co-op hunt. The host's copy decides, and the others follow its poses and replay its attacks and
/// spells. Every peer applies its own hits and passes them on.
class NetworkBoss : public CastingBoss {
public:
    Sound SoundHit;     ///< as it staggers
    Sound SoundAttack;  ///< as an attack strikes
    int BossValue = 0;  ///< raises the reward

    NetworkBoss();
    void describe(Fields& fields) override;

    /// `Network_Load` is its map's number.
    void init(int Level, int Network_Load) override;
    void Death() override;
    void NuckBackMethod(float, Vec3) override {}
    void getHeal(const HealInfo& heal) override;
    void SlowAttaCk(const DamageInfo& hit, float SlowValue, float Times) override;

    // What the peers send. Values that make no sense are ignored.
    void NetworkAttack(int RandomAttackValue);
    /// `Pos_y` is the z coordinate.
    void NetgetBossPos(float Pos_x, float Pos_y, float RotY, float timeToLerp);
    void NetworkSkill(int num, Vec3 Pos);
    /// `Temptransform` is the sender's avatar, if it is known.
    void NetworkHp(int damage, Ref<Transform> Temptransform);
    void networkHp_Fill(float Value);
    void NetworkHeal(int Heals) override;

    /// Makes the boss hold its ground: in place of its behaviour loop it follows a target to any distance, and its
    /// choice every seven seconds goes to the strongest attacker only seven times in ten. Nothing in the game asks
    /// for it.
    void StandUnitPlay();

private:
    /// A follower's way from where it stood to the host's last pose.
    struct Glide {
        Vec3 lastRealPosition{0}, realPosition{0};
        float lastRealYaw = 0, realYaw = 0;
        double timeStartedLerping = 0;
        float timeToLerp = 0;
    };

    void AllHandler() override;
    bool isHost() const;
    Routine UnitPlay() { return behave(false); }
    /// The behaviour loop; a boss that `standing` never lets a target go for its distance.
    Routine behave(bool standing);
    Routine fight(bool standing);
    void chooseByAggro();
    void getTarget() override;
    void WhoTarget();
    float heldBack(float timer, float cooldown) const override;
    float announceCast(int number) override;
    void Attacks() override;
    void OpenAttackReset() override;

    // network_boss_replication.cpp
    Routine AutoRotation();
    void sendPose();
    void followPose();
    Routine shareHealth();
    void flinch() override;
    void Setting_HP(int damage) override;

    Ref<RealtimeContorll> Controll;
    AggroList aggro;
    Glide glide_;
    float NetworkTime = 0;  ///< since the last pose was sent
    RoutineHandle sharingHealth_;
};

}  // namespace hw
