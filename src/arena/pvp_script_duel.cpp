#include "arena/countdown.hpp"
#include "arena/pvp_script.hpp"
#include "backend/network_manager.hpp"
#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/screen_fader.hpp"
#include "realtime/avatar_table.hpp"
#include "realtime/pvp_enemy.hpp"
#include "realtime/realtime_arena.hpp"
#include "realtime/realtime_pvp.hpp"

namespace hw {

namespace {

/// Longer than the relay takes to say that both are ready, even on a slow line; the duel is called off before.
constexpr float kLongestWaitForTheDuel = 20;
constexpr float kUncovering = 0.5f;

}  // namespace

void PVPSCRIPT::coverUntilDuel() {
    // The arena's map comes only with the opponent, and until then there is nothing to see but the HUD.
    world().system<ScreenFader>().play(0, kLongestWaitForTheDuel, kUncovering);
}

void PVPSCRIPT::PVP_INIT(const HandArenaInfo& roster) {
    if (std::exchange(Arenaing, true)) return;
    world().system<ScreenFader>().play(0, 0, kUncovering);
    Debug::Log("[PVPARENA]루틴받음");
    if (roster.arenaChas.empty()) {
        hub().toast("Arena.NoOpponent");
        return hub().goHome();
    }
    setUpDuel(roster);
    restart(Counts, ArenaCountTime());
}

void PVPSCRIPT::setUpDuel(const HandArenaInfo& roster) {
    const Ref<Object> map = instantiate(pVPMAP.ARENA, object());
    const List<Ref<Transform>>& starts = map->get<ArenaPVP>()->Character_Pos;
    const int own = roster.arenaChas.front().Peer < roster.MyPos ? 1 : 0;
    hub().PVP_PreMove(starts[own]->position());
    hub().Player->setRotation(starts[own]->rotation());
    hub().CameraChange();

    List<Ref<Transform>> avatars;
    List<int> peers;
    const Transform& place = *starts[1 - own];
    for (const ArenaCha& player : roster.arenaChas) {
        avatars.push_back(
            instantiate(CharacterListPVP->closestTo(player.AttriBute), place.position(), place.rotation(), map));
        avatars.back()->get<PVPEnemy>()->init(player);
        peers.push_back(player.Peer);
    }
    gateway().realtimeArena->Pvp_controll->StartPVP(avatars, peers);
}

Routine PVPSCRIPT::ArenaCountTime() {
    Debug::Log("[PVPARENA]5초후 시작");
    co_await countDownToFight();
    Debug::Log("[PVPARENA]시작");
    hub().StartPVP();
}

}  // namespace hw
