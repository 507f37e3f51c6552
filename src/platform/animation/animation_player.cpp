/*
 * Plays a controller's animation states on two layers and turns them into bone poses, object
 * changes and event calls. AnimationPlayers steps the listed players once a frame: advance moves a
 * layer's time, calls the events that fell due and then drives the object tracks. samplePose reads
 * the same layers to mix the pose, without moving time. Event calls may deactivate the player or
 * enter another state, so the code after them checks that its state still holds.
 */
#include "platform/animation/animation_player.hpp"

#include "platform/animation/controller.hpp"
#include "platform/animation/rig.hpp"
#include "platform/base/data_files.hpp"
#include "platform/base/log.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"

namespace hw {

/// Steps every live animator once a frame.
class AnimationPlayers : public System {
public:
    void add(AnimationPlayer& player) {
        // The listed_ flag keeps a player from being stepped twice a frame when it is disabled and
        // enabled again before the next run.
        if (!std::exchange(player.listed_, true)) players_.emplace_back(player);
    }

    void run(Phase phase) override {
        if (phase != Phase::Animation) return;
        std::erase_if(players_, [](const Ref<AnimationPlayer>& player) {
            // Clearing the flag as the player leaves the list lets a later onEnable add it again.
            if (player) player->listed_ = player->isLive();
            return !player || !player->listed_;
        });
        const float elapsed = Time::deltaTime();
        // By index, because events may activate further animators; those start with the next frame.
        for (std::size_t i = 0, count = players_.size(); i < count; ++i) {
            // Looked up anew at each turn, because an event of an earlier player may have
            // destroyed or disabled this one.
            AnimationPlayer* player = players_[i].get();
            if (!player || !player->isLive() || !player->prepare()) continue;
            // A negative speed counts as 0, so time stands still and never runs backwards.
            guarded("an animation", player, [&] { player->step(elapsed * std::max(player->speed, 0.f)); });
        }
    }

private:
    std::vector<Ref<AnimationPlayer>> players_;
};

namespace {

Ref<Object> trackedObject(Object& root, const ObjectTrack& track) {
    return track.path == "." ? Ref<Object>(root) : root.find(track.path);
}

/// Stretches the phase so that the clip strikes when the state does.
float timedPhase(float phase, float stateBlow, float clipBlow) {
    // With a state blow of 0.5 and a clip blow of 0.2, phase 0.25 maps to 0.1 and phase 0.75 to
    // halfway between 0.2 and 1, which is 0.6. A state blow of 0 takes the second branch and so
    // never divides by zero.
    return phase < stateBlow ? clipBlow * phase / stateBlow : lerp(clipBlow, 1, inverseLerp(stateBlow, 1, phase));
}

}  // namespace

void AnimationPlayer::describe(Fields& fields) {
    HW_FIELDS(controller, eventReceiver, optionalEvents, rootMotion, speed);
}

void AnimationPlayer::checkData() {
    for (int layer = 0; controller && layer < Controller::kLayers; ++layer) {
        for (const AnimationState& state : controller->states(layer)) checkState(state);
    }
}

// Throws a DataError that names object, state and culprit at the first event, track or clip that
// cannot be resolved, so bad data shows up before the state is played.
void AnimationPlayer::checkState(const AnimationState& state) {
    const auto fail = [&](std::string_view problem, std::string_view name) {
        throw DataError(
            fmt::format("{}: animation state \"{}\": {} \"{}\"", object().path(), state.name, problem, name));
    };
    for (const ClipEvent& event : state.events) {
        if (!optionalEvents && !receiverOf(event)) fail("no component has the operation", event.operation);
    }
    for (const ObjectTrack& track : state.tracks) {
        if (!trackedObject(object(), track)) fail("there is no object", track.path);
    }
    const Ref<ClipSource> source = object().getInChildren<ClipSource>();
    for (const std::string& clip : state.clips) {
        // Clip names are checked only when there is a source with a rig; without one there is
        // nothing to compare them with.
        if (source && source->rig() && !source->findClip(clip)) fail("the model has no clip", clip);
    }
}

void AnimationPlayer::onEnable() {
    world().system<AnimationPlayers>().add(*this);
}

// Starts over from the first state when the controller was swapped or the object has been
// deactivated since the last call. Methods that read the layers call it first, so they do not see
// playback left from before.
bool AnimationPlayer::prepare() {
    if (!controller) return false;
    if (preparedFor_ != controller.get() || preparedAt_ != object().deactivations()) {
        preparedFor_ = controller.get();
        preparedAt_ = object().deactivations();
        reset();
    }
    return true;
}

void AnimationPlayer::reset() {
    // The first state of layer 0 is the resting state, so a controller needs at least one there.
    // Layer 1 starts with no state at all.
    enter(0, playbackOf(controller->states(0).front()), 0);
    enter(1, {}, 0);
}

std::string_view AnimationPlayer::stateName(int layer) {
    const AnimationState* state = prepare() ? layers_.at(layer).current.state : nullptr;
    return state ? state->name : std::string_view();
}

float AnimationPlayer::phase(int layer) {
    return prepare() ? layers_.at(layer).current.time / layers_[layer].current.length : 0;
}

// Choice picks among the state's clips and is clamped: with 3 clips, 7 plays the last one.
AnimationPlayer::Playback AnimationPlayer::playbackOf(const AnimationState& state, int choice) {
    Playback playback{&state};
    if (!state.clips.empty()) {
        playback.clip = state.clips[std::clamp(choice, 0, static_cast<int>(state.clips.size()) - 1)];
        if (!source_) source_ = object().getInChildren<ClipSource>();
        if (const Clip* clip = source_ ? source_->findClip(playback.clip) : nullptr) {
            // A clip of 2 seconds at tempo 2 lasts 1 second.
            playback.length = clip->length / source_->tempo();
            playback.loops = clip->loops;
        }
    }
    // Length and looping given by the state win over those of the clip.
    if (state.length > 0) playback.length = state.length;
    playback.loops = state.loops.value_or(playback.loops);
    return playback;
}

void AnimationPlayer::enter(int layerIndex, const Playback& playback, float fade) {
    Layer& layer = layers_[layerIndex];
    // Of two states that are still mixed, the one that shows more fades on.
    if (layer.blend() >= 0.5f) layer.previous = layer.current;
    layer.current = playback;
    layer.fadeTime = 0;
    layer.fadeLength = fade;
    // Counts even when the same state is entered again, which lets callDueEvents notice a change
    // that the state pointer would not show.
    ++layer.entries;
}

void AnimationPlayer::advance(int layerIndex, float elapsed) {
    Layer& layer = layers_[layerIndex];
    Playback& playback = layer.current;
    if (layer.fadeTime < layer.fadeLength) layer.fadeTime += elapsed;
    // The fade goes on above this test, so a state that has ended can still finish blending in.
    if (!playback.state || playback.finished()) return;
    const AnimationState& state = *playback.state;
    const float played = playback.loops ? elapsed : std::min(elapsed, playback.length - playback.time);
    // A state that does not loop lands exactly on its length: at 0.9 of 1.0 with 0.3 elapsed, 0.1
    // is played and time becomes 1.0, without a rounding error that could hold back an event at
    // the end.
    playback.time = played < elapsed ? playback.length : playback.time + played;
    if (rootMotion && layer.weight > 0 && state.move != Vec3(0))
        object().translate(state.move * (played / playback.length));
    if (!callDueEvents(layerIndex)) return;
    // A long frame may cover several rounds. With length 1 and time 2.3, the events of two full
    // rounds are called, and then those up to 0.3.
    while (playback.loops && playback.time >= playback.length) {
        playback.time -= playback.length;
        playback.nextEvent = 0;
        if (!callDueEvents(layerIndex)) return;
    }
    if (layer.weight > 0) driveObjects(playback);
}

// Calls the events whose moment has come and returns false when one of them ended this playback;
// the caller must then leave the layer alone. Events have to be sorted by phase, since the loop
// stops at the first that is not yet due.
bool AnimationPlayer::callDueEvents(int layerIndex) {
    Layer& layer = layers_[layerIndex];
    const std::vector<ClipEvent>& events = layer.current.state->events;
    const std::uint32_t entries = layer.entries;
    while (layer.current.nextEvent < std::ssize(events)) {
        const ClipEvent& event = events[layer.current.nextEvent];
        if (event.phase * layer.current.length > layer.current.time) break;
        // Advanced before the call, so the event is not called a second time if its receiver fails
        // or leads back here.
        ++layer.current.nextEvent;
        // A state that both layers play strikes once, from the first.
        const AnimationState* first = layers_[0].current.state;
        const bool echo = layerIndex > 0 && first->name == layer.current.state->name && !first->events.empty();
        // Events of a layer without weight are used up silently; they are not made good when the
        // weight returns.
        if (layer.weight <= 0 || echo) continue;
        if (const Ref<Object> receiver = receiverOf(event)) {
            receiver->call(event.operation, {event.argument});
        } else if (!optionalEvents) {
            Log::error("{}: nothing receives the clip event \"{}\"", object().path(), event.operation);
        }
        if (!isLive() || !prepare() || layer.entries != entries) return false;
    }
    return true;
}

Ref<Object> AnimationPlayer::receiverOf(const ClipEvent& event) const {
    // A set eventReceiver is the only candidate. Otherwise the search starts at this object and
    // climbs to the nearest parent that has the operation.
    if (eventReceiver) return eventReceiver->hasOperation(event.operation) ? eventReceiver : nullptr;
    Ref<Object> receiver = object();
    while (receiver && !receiver->hasOperation(event.operation)) receiver = receiver->parent();
    return receiver;
}

void AnimationPlayer::driveObjects(const Playback& playback) {
    const float phase = playback.time / playback.length;
    for (const ObjectTrack& track : playback.state->tracks) {
        const Ref<Object> target = trackedObject(object(), track);
        if (!target) continue;
        const Vec3 value = track.valueAt(phase);
        switch (track.property) {
            case ObjectTrack::Property::Active: target->setActive(value.x != 0); break;
            case ObjectTrack::Property::Position: target->setLocalPosition(value); break;
            case ObjectTrack::Property::Rotation: target->setLocalEulerAngles(value); break;
            case ObjectTrack::Property::Scale: target->setLocalScale(value); break;
        }
    }
}

void AnimationPlayer::samplePose(const ClipSource& source, std::span<BonePose> pose) {
    if (!prepare()) return;
    const Layer &base = layers_[0], &second = layers_[1];
    sampleLayer(base, source, pose);
    if (second.weight <= 0 || (!second.current.state && second.blend() >= 1)) return;

    // The second layer starts from a copy of the base pose, so a playback without a clip leaves
    // the bones as the base has them.
    Pose over;
    std::ranges::copy(pose, over.begin());
    sampleLayer(second, source, std::span(over).first(pose.size()));
    // Legs that have nothing else to do join in.
    const AnimationState* idle = controller->states(0).data();
    // The share of the resting state in the base layer. Fading from it to a run at blend 0.25
    // gives 0.75, so the legs take three quarters of the weight that the upper bones get.
    const float legShare = lerp(base.previous.state == idle, base.current.state == idle, base.blend());
    const float weight = clamp01(second.weight / controller->fullWeight());
    for (std::size_t bone = 0; bone < pose.size(); ++bone) {
        pose[bone] = blended(pose[bone], over[bone], source.rig()->bones()[bone].upper ? weight : weight * legShare);
    }
}

void AnimationPlayer::sampleLayer(const Layer& layer, const ClipSource& source, std::span<BonePose> pose) const {
    const float blend = layer.blend();
    if (blend >= 1) return samplePlayback(layer.current, source, pose);
    Pose before;
    std::ranges::copy(pose, before.begin());
    // Both playbacks start from the same incoming pose and are mixed afterwards; sampling them in
    // turn into one pose would lose the first.
    samplePlayback(layer.previous, source, std::span(before).first(pose.size()));
    samplePlayback(layer.current, source, pose);
    for (std::size_t bone = 0; bone < pose.size(); ++bone) pose[bone] = blended(before[bone], pose[bone], blend);
}

void AnimationPlayer::samplePlayback(const Playback& playback, const ClipSource& source,
                                     std::span<BonePose> pose) const {
    const Clip* clip = source.findClip(playback.clip);
    if (!clip) return;
    float phase = playback.time / playback.length;
    if (playback.state->blow) {
        phase = timedPhase(phase, *playback.state->blow, clip->blow);
    } else if (playback.loops && clip->loops && playback.state->events.empty()) {
        // A crowd does not march in step.
        constexpr int kOffsets = 17;
        // Serial 20 gives 20 % 17 = 3, a shift of 3/17 or about 0.18, so phase 0.9 wraps to about
        // 0.08. States with events are left out, since a shifted pose would no longer match the
        // moment of the event.
        phase = std::fmod(phase + static_cast<float>(object().serial() % kOffsets) / kOffsets, 1.f);
    }
    clip->sample(phase, pose);
}

}  // namespace hw
