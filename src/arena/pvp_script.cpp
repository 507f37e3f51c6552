#include "arena/pvp_script.hpp"

#include "arena/countdown.hpp"
#include "arena/defence_pvp.hpp"
#include "arena/simul_arena.hpp"
#include "backend/network_manager.hpp"
#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/scene/fields.hpp"
#include "realtime/pvp_enemy.hpp"
#include "realtime/realtime_arena.hpp"
#include "realtime/realtime_pvp.hpp"

namespace hw {
namespace {

/// The loading fade is over by then.
constexpr float kCountdownLead = 1.9f;

/// For looks that have no model, one of the same job; failing that a warrior.
Ref<Object> modelFor(const List<CharacterList>& models, const CharacterAttriBute& looks) {
    auto found = std::ranges::find_if(models, [&](const CharacterList& model) {
        return model.Job == looks.Job && model.Tribe == looks.Tribe && model.Gender == looks.Gender;
    });
    if (found == models.end()) found = std::ranges::find(models, looks.Job, &CharacterList::Job);
    if (found == models.end()) found = std::ranges::find(models, 1, &CharacterList::Job);
    return found == models.end() ? nullptr : found->Character;
}

}  // namespace

HW_COMPONENT(ArenaPVP);
HW_COMPONENT(AutoArenaPVP);
HW_COMPONENT(PVPSCRIPT);

void ArenaPVP::describe(Fields& fields) {
    HW_FIELDS(Character_Pos);
}

void AutoArenaPVP::describe(Fields& fields) {
    HW_FIELDS(MyPos, EnemyPos);
}

void AutoArenaPVP::start() {
    hub().PlayerPosMove(MyPos->position());
    hub().Player->setRotation(MyPos->rotation());
}

void PVPSCRIPT::describe(Fields& fields) {
    HW_FIELDS(pVPMAP, CharacterList, CharacterListPVP);
}

void PVPSCRIPT::start() {
    Gamemanger& game = hub();
    const bool isDuel = game.PVPNAME == "ARENA";
    if (isDuel) {
        game.AutoStart(Ref<PVPSCRIPT>(this));
    } else if (game.PVPNAME == "AUTO") {
        setUpAutoArena();
        --game.dayilContent.Auto;
    } else if (game.PVPNAME == "DEFENCE") {
        setUpDefenceArena();
        --game.dayilContent.War;
    } else {
        return;
    }
    current = this;
    game.MusicStart("WaveBoss");
    game.ChaingePVP();
    if (isDuel) return;

    gateway().ContentSave();
    game.CameraChange();
    // A copy, for another profile may be opened during the countdown.
    Counts = run(countDownSimulated(gateway().simulInfos.value()));
}

// The duel

void PVPSCRIPT::PVP_INIT(const HandArenaInfo& roster) {
    if (std::exchange(Arenaing, true)) return;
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
        avatars.push_back(instantiate(modelFor(CharacterListPVP, player.AttriBute), place.position(), place.rotation(), map));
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

// The simulated arenas

void PVPSCRIPT::setUpAutoArena() {
    const Ref<Object> map = instantiate(pVPMAP.ARENA_AUTO, object());
    placeOpponent(map, *map->get<AutoArenaPVP>()->EnemyPos);
}

void PVPSCRIPT::placeOpponent(Ref<Object> map, const Transform& place) {
    const SimulInfos& rival = gateway().simulInfos.value();
    const Ref<Object> model = modelFor(CharacterList, rival.CharacterAttriBute);
    opponent = instantiate(model, place.position(), place.rotation(), map)->get<SimulArena>();
    opponent->dress(rival);
}

Routine PVPSCRIPT::countDownSimulated(SimulInfos rival) {
    co_await seconds(kCountdownLead);
    co_await countDownToFight();
    if (defencePvp) wakeDefences();
    opponent->init(rival);
    if (defencePvp) defencePvp->StartPVP();
    hub().playerInfo->PlayMode();
}

}  // namespace hw
