#pragma once

#include <array>
#include <memory>
#include <span>

#include "platform/scene/component.hpp"

namespace hw {

class Clip;
class Controller;
class Json;
class Loader;
class Rig;
struct AnimationState;
struct BonePose;
struct ClipEvent;

void loadValue(std::shared_ptr<const Controller>& value, const Json& json, Loader& loader);

/// A component whose looks an animator on its object, or above it, moves.
class ClipSource {
public:
    virtual ~ClipSource() = default;
    /// Null for a model of one piece.
    virtual const Rig* rig() const = 0;
    virtual const Clip* findClip(std::string_view name) const = 0;
    virtual float tempo() const = 0;
};

/// What both animators share: it keeps time in the states of a controller, calls their events and drives
/// their objects. It needs no model, and works out poses only when a model asks in order to be drawn.
class AnimationPlayer : public Component {
public:
    void describe(Fields& fields) override;
    void checkData() override;
    void onEnable() override;

    std::shared_ptr<const Controller> controller;
    /// Whose operations events call. Without it: this object, or the nearest above that has the operation.
    Ref<Object> eventReceiver;
    /// For stand-ins such as previews: an event that nobody receives is not an error.
    bool optionalEvents = false;
    bool rootMotion = true;
    float speed = 1;

    /// The name of the state that is playing; empty while the second layer rests.
    std::string_view stateName(int layer = 0);
    /// How far it is through that state, 0 to 1.
    float phase(int layer = 0);
    void samplePose(const ClipSource& source, std::span<BonePose> pose);

protected:
    struct Playback {
        const AnimationState* state = nullptr;
        std::string_view clip;
        float time = 0;
        float length = 1;
        bool loops = false;
        int nextEvent = 0;

        bool finished() const { return !loops && time >= length; }
    };
    struct Layer {
        Playback current;
        Playback previous;  ///< Stands still while it fades out.
        float fadeTime = 0;
        float fadeLength = 0;
        float weight = 1;
        std::uint32_t entries = 0;

        float blend() const { return fadeTime < fadeLength ? fadeTime / fadeLength : 1; }
    };

    /// One frame, of `elapsed` seconds.
    virtual void step(float elapsed) = 0;
    virtual void reset();
    /// Resets if the object has been inactive, or the controller changed, since the last call.
    /// False without a controller.
    bool prepare();

    Playback playbackOf(const AnimationState& state, int choice = 0);
    void enter(int layer, const Playback& playback, float fade);
    void advance(int layer, float elapsed);

    std::array<Layer, 2> layers_{Layer{}, Layer{.weight = 0}};

private:
    friend class AnimationPlayers;

    /// False if an event interrupted the state.
    bool callDueEvents(int layer);
    Ref<Object> receiverOf(const ClipEvent& event) const;
    void driveObjects(const Playback& playback);
    void checkState(const AnimationState& state);
    void sampleLayer(const Layer& layer, const ClipSource& source, std::span<BonePose> pose) const;
    void samplePlayback(const Playback& playback, const ClipSource& source, std::span<BonePose> pose) const;

    Ref<ClipSource> source_;
    const Controller* preparedFor_ = nullptr;
    std::uint32_t preparedAt_ = 0;
    bool listed_ = false;
};

}  // namespace hw
