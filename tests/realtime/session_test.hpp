#pragma once

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/net/relay_ops.hpp"
#include "platform/services/relay_client.hpp"
#include "platform/ui/screen_fader.hpp"
#include "raid/network_huntwave.hpp"
#include "realtime/movement_packet.hpp"
#include "realtime/realtime_arena.hpp"
#include "realtime/realtime_contorll.hpp"
#include "support/game/game_test.hpp"

namespace hw {

inline RealtimeArena& arena() {
    return *gateway().realtimeArena;
}

inline void waitForUncovering(GamePlayer& player) {
    player.waitUntil([] { return !world().system<ScreenFader>().isPlaying(); }, 10s, "the fade");
    player.waitUntilHidden("Covers/Loading");
    // How the content stood that was left.
    if (player.isShown("ResultWindow")) player.click("ResultWindow/Close");
}

inline void waitForConnection(GamePlayer& player) {
    player.waitUntil([] { return arena().Connect; }, 20s, "the match's connection");
    waitForUncovering(player);
}

inline void takePortal(GamePlayer& player, Ref<Object> portal) {
    hub().PlayerPosMove(portal->position());
    player.waitUntilShown("SceneMoveUI");
    player.click("SceneMoveUI/Yes");
}

inline void enterTown(GamePlayer& player) {
    takePortal(player, hub().Portal);
    waitForConnection(player);
}

inline void queueForDuel(GamePlayer& player) {
    player.openMenu("Online");
    player.waitUntilHidden("Covers/Loading");
    player.click("DuelControls/Queue");
    player.waitUntil([] { return arena().ArenaMatching; });
}

/// The first level of the first area.
inline void enterHunt(GamePlayer& player) {
    player.click("WaveMenu/Hunts");
    player.click("HuntLevel0");
    player.click("HuntDetail/Enter");
    waitForConnection(player);
}

/// Reports a pose as another game would.
inline void reportPose(TestClient& peer, Vec3 place, float yaw = 0) {
    peer.relay.send({.opCode = op::kMove, .bytes = arena().get<MovementPacker>()->getByte({place, 0, yaw, 0.2f})});
}

/// A peer fells the hunt's monsters from the last on, a few at a time, until this game, which hosts, has counted
/// enough of their deaths to summon the boss; the first ones stay alive.
inline void fellUntilTheBossComes(GamePlayer& player, TestClient& peer) {
    constexpr int kAtOnce = 4;
    const auto& monsters = arena().controll->networkHuntwave->Enemys;
    for (int monster = monsters.count() - 1; monster >= 0 && !arena().BossSommone;) {
        for (int i = 0; i < kAtOnce && monster >= 0; ++i) peer.sendToPeers(op::kUnitHealth, {monster--, 1'000'000});
        player.wait(0.1s);
    }
    player.waitUntil([] { return arena().BossSommone; }, 5s, "the boss to be summoned");
}

/// Hands the hub every op of a peer with fields that are missing, mistyped, not finite or out of every range.
inline void routeNonsense(int sender) {
    constexpr int kLowest = std::numeric_limits<int>::min(), kHighest = std::numeric_limits<int>::max();
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    const RelayData cases[] = {{},
                               {std::string("x")},
                               {kNan, kNan, kNan, kNan},
                               {kLowest, kLowest, kLowest, kLowest},
                               {kHighest, kHighest, kHighest, kHighest},
                               {sender, sender, kHighest, kHighest},
                               {0, Vec3(1e30f), 0.f, 0.f},
                               {4, Vec3(kNan)},
                               {0, 0, -5.f, 99, 0.f, arena().RTUntil->peerId().value()}};
    for (int opCode = -1; opCode < op::kNewHost; ++opCode) {
        for (const RelayData& data : cases)
            arena().route({.opCode = opCode, .data = data, .bytes = {1, 2, 3}, .sender = sender});
    }
}

}  // namespace hw
