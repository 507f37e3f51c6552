/*
 * Runs a worker through a loop of one-second steps that walks it to the mine, strikes four blows,
 * walks it to the castle and scores there. Hits only lower `HP` and raise `isDeath`; the loop
 * itself notices the flag, plays the death and puts the object away.
 */
#include "arena/pvp_worker.hpp"

#include "arena/defence_pvp.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/world.hpp"

namespace hw {
namespace {

constexpr float kArrivedSquared = 2;
constexpr int kBlowsPerLoad = 4;
constexpr float kCorpseSeconds = 3;

}  // namespace

HW_COMPONENT(PvPWorker);

void PvPWorker::describe(Fields& fields) {
    HW_FIELDS(Enemy);
}

void PvPWorker::init(Vec3 Mine, Vec3 Castle, Ref<DefencePVP> arena) {
    MinePosition = Mine;
    CastlePosition = Castle;
    defencePVP = arena;
    // Both are renewed before the routine starts, because its loop would end at once with
    // `isDeath` still up from an earlier life.
    HP = OriginHP;
    isDeath = false;
    agent = get<NavAgent>();
    animator = get<Animator>();
    object().setActive(true);
    restart(MineWorker, MineWork());
}

Routine PvPWorker::MineWork() {
    // The wait sits in the loop header, so `continue` also takes a second, and a death can show up
    // to a second late.
    for (int blows = 0; !isDeath; co_await seconds(1)) {
        if (blows < kBlowsPerLoad) {
            if (!reach(MinePosition)) continue;
            animator->setTrigger("Attack");
            ++blows;
        } else if (reach(CastlePosition)) {
            blows = 0;
            deliver();
        }
    }
    agent->clearDestination();
    animator->setTrigger("Death");
    co_await seconds(kCorpseSeconds);
    DestroyObject();
}

bool PvPWorker::reach(Vec3 point) {
    if (squaredDistance(position(), point) < kArrivedSquared) {
        agent->clearDestination();
        return true;
    }
    animator->setBool("Run", true);
    agent->setDestination(point);
    return false;
}

void PvPWorker::deliver() {
    const int points = dice().range(10, 20);
    Enemy ? defencePVP->EnemyScoreChange(points) : defencePVP->ScoreChange(points);
    animator->setBool("Run", false);
}

float PvPWorker::NormalHit(const DamageInfo&, bool) {
    if (!isDeath) isDeath = --HP <= 0;
    return 0;
}

void PvPWorker::DestroyObject() {
    stop(MineWorker);
    object().setActive(false);
}

}  // namespace hw
