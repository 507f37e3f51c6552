#pragma once

#include <vector>

#include "platform/animation/animation_player.hpp"

namespace hw {

/// The state animator: parameters move it between the states of its controller, in the animation step of the frame.
/// It ignores unknown parameters and all that are set while its object is inactive, and starts afresh on reactivation.
class Animator : public AnimationPlayer {
public:
    void describe(Fields& fields) override;

    /// The trigger stays set until a state takes it.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value) { setFloat(name, value); }
    bool getBool(std::string_view name) { return getFloat(name) != 0; }
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name);

    /// Only layer 1 has a weight. At 0 it neither shows nor calls events, and lowering it to 0 ends its state.
    void setLayerWeight(int layer, float weight);

    /// Starts a state of the first layer from its beginning, whatever is playing.
    void play(std::string_view state);

private:
    void step(float elapsed) override;
    void reset() override;
    void trigger(std::string name) { setTrigger(name); }
    /// The index of the parameter, or -1 if it is unknown or the object inactive.
    int liveParameter(std::string_view name);
    float paceOf(const AnimationState* state) const;
    /// Tells whether a layer has used the trigger up.
    bool offerTrigger(int layer, int trigger);
    void followFlags(int layer);
    const AnimationState* restingState(int layer) const;
    void enterState(int layer, const AnimationState* state);

    std::vector<float> values_;
    std::vector<int> triggers_;      ///< Those that are set, the oldest first.
    std::array<bool, 2> resting_{};  ///< Whether each layer's state is one that the bools chose.
};

}  // namespace hw
