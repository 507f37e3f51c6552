#pragma once

#include "realtime/channel_controller.hpp"

namespace hw {

class NetworkBoss;
class NetworkHuntwave;

/// Keeps a co-op hunt in step. The host's game decides what the bosses do; every game applies its own hero's hits
/// and tells the others. The senders do nothing without a connection.
class RealtimeContorll : public ChannelController {
public:
    // The session and the party HUD (realtime_contorll.cpp).
    void init();
    void Start_Session(int peer) override;
    void DisconnectPlayer(int peerId) override;
    /// The hunt goes on, alone, and the player is told so.
    void onConnectionLost() override;
    /// Removes the avatars.
    void ReatlimeDisconnect() { removeAllUsers(); }
    void getMessage(const RelayPacket& packet) override;
    void getMyHP(const RelayPacket& packet);
    /// How the hunt stands, for a player who joins it late.
    void GetCurrentHuntSetting(const RelayPacket& packet);
    /// Where a party member's marker stands on the minimap.
    static Vec2 getResultPoint(Vec3 position);

    // Bosses and monsters, by their index on the map (realtime_contorll_monsters.cpp).
    void SendBossTarget(int Boss, int Target);
    void sendBossHP(int Boss, int Damage);
    void SendBossSkill(int Boss, int Number, Vec3 HostPos);
    /// `Pos` is x and z.
    void SendBossPos(int Boss, Vec2 Pos, float Roty, float Time);
    void SendBossAttack(int Boss, int AttackValue);
    void SendBossHeal(int Boss, int Damage);
    void SendBossHp_Fill(int Boss, float Fill);
    /// A negative amount heals.
    void SendUnitHp(int Unit, int Damage);
    /// The monster has turned on the local hero.
    void SendUnitTarget(int Unit);
    /// Tells the relay, which then lets nobody else into this hunt.
    void announceVictory();

    void getBossTarget(const RelayPacket& packet);
    void getBossHP(const RelayPacket& packet);
    void getBossSkill(const RelayPacket& packet);
    void getBossPos(const RelayPacket& packet);
    void getBossAttack(const RelayPacket& packet);
    void getBossHeal(const RelayPacket& packet);
    void getBossHP_Fill(const RelayPacket& packet);
    void getUnitHP(const RelayPacket& packet);
    void getUnitTarget(const RelayPacket& packet);

    Ref<NetworkHuntwave> networkHuntwave;

private:
    bool takeHero(const ArenaCha& hero) override;
    void watch(OhterUser& user) override;
    Ref<Object> avatarParent() const override;
    /// Told, and shown on the member's place in the party HUD.
    void silenceChanged(const OhterUser& user) override;
    void stallChanged(bool stalled) override;

    /// Empty unless the packet's first field names a boss that is on the field.
    Ref<NetworkBoss> bossOf(const RelayPacket& packet) const;
    bool isMonster(int number) const;
};

}  // namespace hw
