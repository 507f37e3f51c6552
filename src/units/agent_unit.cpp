/*
 * Starts, slows, stuns and retires a walking unit. The agent's speed is kept once as authored;
 * slows multiply the live speed, and endSlow and AllHandler put the authored one back.
 */
#include "units/agent_unit.hpp"

#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"

namespace hw {

void AgentUnit::beginAgentLife(int level, int number, float reachPower) {
    // Only the first life reads these, so that no later life takes a changed speed or place for
    // the authored one.
    if (!agent) {
        agent = get<NavAgent>();
        animator = get<Animator>();
        OriginPos = position();
        OriginalDistacne = agent->stoppingDistance;
        authoredSpeed_ = agent->speed;
    }
    beginLife(level, number);
    // A stopping distance of 3 with a power of 2 gives 9.
    PowDistance = std::pow(agent->stoppingDistance, reachPower);
    if (animator) animator->setEnabled(true);
    setRunning(false);
}

void AgentUnit::AllHandler() {
    DefenceUnit::AllHandler();
    if (agent) agent->speed = authoredSpeed_;
}

void AgentUnit::flinch() {
    // The exchange marks the state and tests the old one at once, so repeated hits do not restart
    // the animation.
    if (std::exchange(CurrentState, UnitState::Hit) != UnitState::Hit) AgentUnit::showStun(true);
}

void AgentUnit::showStun(bool stunned) {
    if (!stunned) return;
    halt();
    if (animator) animator->setTrigger("Hit");
}

void AgentUnit::beginSlow(float factor) {
    if (factor == 0) setRunning(false);
    agent->speed *= factor;
}

void AgentUnit::endSlow(float factor) {
    // Set outright, since a factor of 0 could not be divided out again.
    agent->speed = authoredSpeed_;
    if (factor == 0) setRunning(false);
}

void AgentUnit::halt() {
    agent->clearDestination();
}

void AgentUnit::setRunning(bool running) {
    if (animator) animator->setBool("Run", running);
}

void AgentUnit::leaveField() {
    if (animator) animator->setEnabled(false);
    if (agent) agent->setEnabled(false);
    object().setActive(false);
}

}  // namespace hw
