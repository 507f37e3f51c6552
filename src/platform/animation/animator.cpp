/*
 * Stores parameter values and queues triggers as they are set, then turns them into state changes
 * once a frame. step() first offers the waiting triggers to the layers, then lets each layer
 * follow its flags, advance its time and move on once its state has finished. Apart from
 * setLayerWeight(), which empties a layer directly, changes go through enterState(). Both keep
 * resting_ up to date, by which followFlags() decides whether the bools may replace a state.
 */
#include "platform/animation/animator.hpp"

#include "platform/animation/controller.hpp"
#include "platform/scene/fields.hpp"

namespace hw {
namespace {

constexpr float kLayerFade = 0.12f;

bool contains(const std::vector<int>& parameters, int parameter) {
    return std::ranges::find(parameters, parameter) != parameters.end();
}

}  // namespace

HW_COMPONENT(Animator);

void Animator::describe(Fields& fields) {
    AnimationPlayer::describe(fields);
    HW_OPERATIONS(trigger);
}

void Animator::reset() {
    AnimationPlayer::reset();
    values_.assign(controller->parameterCount(), 0);
    triggers_.clear();
    resting_.fill(true);
}

int Animator::liveParameter(std::string_view name) {
    // prepare() comes before the lookup because it may reset, and reset() gives values_ one entry
    // per parameter, so the index returned here fits.
    return object().activeInTree() && prepare() ? controller->findParameter(name) : -1;
}

void Animator::setTrigger(std::string_view name) {
    const int trigger = liveParameter(name);
    if (trigger < 0) return;
    // Setting a waiting trigger again moves it to the back as the newest instead of queuing it
    // twice.
    std::erase(triggers_, trigger);
    triggers_.push_back(trigger);
}

void Animator::resetTrigger(std::string_view name) {
    std::erase(triggers_, liveParameter(name));
}

void Animator::setFloat(std::string_view name, float value) {
    if (const int parameter = liveParameter(name); parameter >= 0) values_[parameter] = value;
}

float Animator::getFloat(std::string_view name) {
    const int parameter = liveParameter(name);
    return parameter < 0 ? 0 : values_[parameter];
}

void Animator::setLayerWeight(int layer, float weight) {
    if (layer != 1) return;
    if (prepare() && weight <= 0 && layers_[layer].weight > 0) {
        enter(layer, {}, 0);
        resting_[layer] = true;
    }
    layers_[layer].weight = clamp01(weight);
}

void Animator::play(std::string_view name) {
    const int state = prepare() ? controller->findState(name) : -1;
    if (state >= 0) enterState(0, &controller->states(0)[state]);
}

void Animator::step(float elapsed) {
    const int layerCount = controller->states(1).empty() ? 1 : 2;
    // One trigger a frame, so that each state that was asked for begins.
    for (auto trigger = triggers_.begin(); trigger != triggers_.end(); ++trigger) {
        bool used = false;
        // Both layers see the trigger, as |= does not stop at the first that uses it. If neither
        // does, it stays queued and the next younger one gets its turn.
        for (int layer = 0; layer < layerCount; ++layer) used |= offerTrigger(layer, *trigger);
        if (!used) continue;
        // Older triggers that are still waiting must not end a death that came after them.
        triggers_.erase(layers_[0].current.state->until.empty() ? trigger : triggers_.begin(), trigger + 1);
        break;
    }
    for (int layer = 0; layer < layerCount && isLive(); ++layer) {
        followFlags(layer);
        advance(layer, elapsed * paceOf(layers_[layer].current.state));
        const Playback& playback = layers_[layer].current;
        if (!playback.state || !playback.finished() || playback.state->holds) continue;
        const int next = playback.state->next;
        enterState(layer, next < 0 ? restingState(layer) : &controller->states(layer)[next]);
    }
}

float Animator::paceOf(const AnimationState* state) const {
    // A parameter that is still 0 means normal speed, not a standstill: 0 gives 1, while 1.5 gives
    // 1.5.
    return state && state->pace >= 0 && values_[state->pace] > 0 ? values_[state->pace] : 1;
}

bool Animator::offerTrigger(int layer, int trigger) {
    const Playback& playback = layers_[layer].current;
    const AnimationState* current = playback.state;
    const auto& states = controller->states(layer);
    const auto target =
        std::ranges::find_if(states, [&](const AnimationState& state) { return contains(state.triggers, trigger); });
    if (current && !current->until.empty()) {
        // Other triggers are dropped, or the dead would strike on rising.
        if (contains(current->until, trigger))
            enterState(layer, target == states.end() ? restingState(layer) : &*target);
        return true;
    }
    if (target == states.end()) return false;
    if (current == &*target && playback.loops) return true;
    // An unfinished one-shot yields only to equal or higher priority. It restarts itself only when
    // its events are through: with two events, nextEvent 1 refuses and 2 restarts. False leaves
    // the trigger waiting for a later frame.
    if (current && !playback.loops && !playback.finished()) {
        const bool blowToCome = playback.nextEvent < std::ssize(current->events);
        if (target->priority < current->priority || (current == &*target && blowToCome)) return false;
    }
    enterState(layer, &*target);
    return true;
}

void Animator::followFlags(int layer) {
    const AnimationState *current = layers_[layer].current.state, *rest = restingState(layer);
    // A state begun by a trigger or play() gives way only to a resting state of higher priority.
    // Emptying a layer sets resting_ too, so current is not null where priorities are compared.
    if (rest == current) {
        resting_[layer] = true;
    } else if (resting_[layer] || (rest && rest->priority > current->priority)) {
        enterState(layer, rest);
        if (rest && !rest->until.empty()) triggers_.clear();
    }
}

const AnimationState* Animator::restingState(int layer) const {
    const auto& states = controller->states(layer);
    // The last listed state wins: with the flags of states 1 and 4 set, 4 is chosen.
    for (auto state = states.rbegin(); state != states.rend(); ++state) {
        if (state->flag >= 0 && values_[state->flag] != 0) return &*state;
    }
    return layer == 0 ? states.data() : nullptr;
}

void Animator::enterState(int layer, const AnimationState* state) {
    // The first state counts as resting even while a flag prefers another, so the next
    // followFlags() can leave it.
    resting_[layer] = state == restingState(layer) || state == controller->states(0).data();
    if (!state) return enter(layer, {}, kLayerFade);
    enter(layer, playbackOf(*state, state->chooser < 0 ? 0 : roundToInt(values_[state->chooser])), state->fade);
}

}  // namespace hw
