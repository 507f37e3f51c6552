/*
 * Keeps the workers moving between places of work. One routine goes round them all every five
 * seconds, and each worker's errand says whether to send him off or let him work. The errands live
 * inside the routine, so enabling the component again starts everyone afresh.
 */
#include "defence/wave_worker.hpp"

#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/world.hpp"

namespace hw {
namespace {

constexpr float kRound = 5;
constexpr float kShift = 20;
constexpr float kSquaredArrival = 2;

}  // namespace

HW_COMPONENT(WaveWorker);

void WaveWorker::describe(Fields& fields) {
    HW_FIELDS(Worker, Wisdom, Mine, Wood, Siege, Random);
}

Routine WaveWorker::GoWorker() {
    for (List<Errand> errands(Worker.size());; co_await seconds(kRound)) {
        for (int i = 0; i < Worker.count(); ++i) {
            errands[i].WorkDone ? work(*Worker[i], errands[i]) : sendOff(*Worker[i], errands[i]);
        }
    }
}

void WaveWorker::sendOff(const Object& worker, Errand& errand) const {
    const List<List<Vec3>> places{Mine, Wood, Siege, Random, {Wisdom}};
    // The draw runs over the number of workers, not of places. With seven workers, a 5 or 6
    // matches no place and the old destination stays.
    if (const int kind = dice().range(0, Worker.count()); places.hasIndex(kind)) {
        errand.WorkDestination = places[kind][dice().range(0, places[kind].count())];
    }
    worker.get<Animator>()->setBool("Run", true);
    worker.get<NavAgent>()->setDestination(errand.WorkDestination);
    errand.WorkDone = true;
}

void WaveWorker::work(const Object& worker, Errand& errand) {
    // Still walking; time counts only after arrival.
    if (squaredDistance(worker.position(), errand.WorkDestination) > kSquaredArrival) return;
    const Ref<Animator> animator = worker.get<Animator>();
    animator->setBool("Run", false);
    animator->setTrigger("Attack");
    errand.WorkTime += kRound;
    // Rounds add 5 each and 20 is not yet enough, so he leaves after the fifth round there.
    if (errand.WorkTime <= kShift) return;
    errand.WorkTime = 0;
    errand.WorkDone = false;
}

}  // namespace hw
