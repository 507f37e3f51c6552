/*
 * Starts the match named by PVPNAME. A duel only covers the screen and waits for PVP_INIT, while
 * the simulated arena and the defence match build their map at once and run a countdown before
 * anyone may act. Both of these read the rival from the gateway's simulInfos, which must be filled
 * before start runs.
 */
#include "arena/pvp_script.hpp"

#include "arena/countdown.hpp"
#include "arena/defence_pvp.hpp"
#include "arena/simul_arena.hpp"
#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/scene/fields.hpp"
#include "realtime/avatar_table.hpp"

namespace hw {
namespace {

/// The loading fade is over by then.
constexpr float kCountdownLead = 1.9f;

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
        coverUntilDuel();
        game.AutoStart(Ref<PVPSCRIPT>(this));
    } else if (game.PVPNAME == "AUTO") {
        setUpAutoArena();
        --game.dayilContent.Auto;
    } else if (game.PVPNAME == "DEFENCE") {
        setUpDefenceArena();
        --game.dayilContent.War;
    } else {
        // An unknown name sets up nothing and leaves `current` untouched.
        return;
    }
    current = this;
    game.MusicStart("WaveBoss");
    game.ChaingePVP();
    // The duel moves its camera and starts its countdown once the relay's roster has come.
    if (isDuel) return;

    // Follows the branches above, so the ticket has already been taken off.
    gateway().ContentSave();
    game.CameraChange();
    // A copy, for another profile may be opened during the countdown.
    Counts = run(countDownSimulated(gateway().simulInfos.value()));
}

void PVPSCRIPT::setUpAutoArena() {
    const Ref<Object> map = instantiate(pVPMAP.ARENA_AUTO, object());
    placeOpponent(map, *map->get<AutoArenaPVP>()->EnemyPos);
}

void PVPSCRIPT::placeOpponent(Ref<Object> map, const Transform& place) {
    const SimulInfos& rival = gateway().simulInfos.value();
    const Ref<Object> model = CharacterList->closestTo(rival.CharacterAttriBute);
    opponent = instantiate(model, place.position(), place.rotation(), map)->get<SimulArena>();
    // Only the looks are set here; init waits for the countdown's end.
    opponent->dress(rival);
}

Routine PVPSCRIPT::countDownSimulated(SimulInfos rival) {
    co_await seconds(kCountdownLead);
    co_await countDownToFight();
    // Towers and bosses are woken before the rival and the match itself start.
    if (defencePvp) wakeDefences();
    opponent->init(rival);
    if (defencePvp) defencePvp->StartPVP();
    hub().playerInfo->PlayMode();
}

}  // namespace hw
