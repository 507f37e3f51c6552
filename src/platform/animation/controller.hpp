#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/json.hpp"
#include "platform/base/math.hpp"

namespace hw {

class Catalogue;
class Definition;
class Loader;

/// A call of an operation at a phase (0 to 1) of a state.
struct ClipEvent {
    float phase = 0;
    std::string operation;
    Json argument;
};

/// Drives one property of an object below the animator.
struct ObjectTrack {
    enum class Property { Active, Position, Rotation, Scale };
    struct Key {
        float phase;
        Vec3 value;
    };

    std::string path;
    Property property;
    bool smooth = false;
    std::vector<Key> keys;

    Vec3 valueAt(float phase) const;
};

/// One thing that an animator can be doing. Parameters and states are held by index, -1 being none.
struct AnimationState {
    std::string name;
    std::vector<std::string> clips;  ///< Several when `chooser` picks one.
    int chooser = -1;
    int pace = -1;     ///< The float that multiplies its speed, once that is above zero.
    float length = 0;  ///< Zero leaves it to the model's clip.
    float fade = 0.1f;
    std::optional<bool> loops;  ///< Unset leaves it to the model's clip.
    bool holds = false;         ///< Stays on its last pose.
    std::optional<float> blow;  ///< The phase that the clip's blow is timed to.
    std::vector<ClipEvent> events;
    std::vector<ObjectTrack> tracks;
    Vec3 move{};  ///< Root motion over the whole state, along the object's own axes.

    std::vector<int> triggers;
    int flag = -1;           ///< The bool that keeps it playing.
    std::vector<int> until;  ///< If any, the only triggers that end it.
    int priority = 0;
    int next = -1;
};

/// The states of an animator and the parameters that move it between them; shared ones are in data/controllers.
class Controller {
public:
    static constexpr int kLayers = 2;

    explicit Controller(const Definition& definition);
    static const Catalogue& catalogue();

    const std::vector<AnimationState>& states(int layer) const { return layers_[layer]; }
    int findState(std::string_view name, int layer = 0) const;
    int parameterCount() const { return static_cast<int>(parameters_.size()); }
    int findParameter(std::string_view name) const;
    /// The weight at which the second layer shows fully.
    float fullWeight() const { return fullWeight_; }

private:
    int addParameter(const std::string& name);
    std::vector<int> addParameters(const std::vector<std::string>& names);
    void readLayer(int layer, const std::vector<Definition>& lists);
    void readState(AnimationState& state, int layer, const Definition& definition);

    std::array<std::vector<AnimationState>, kLayers> layers_;
    std::vector<std::string> parameters_;
    float fullWeight_ = 1;
};

using ControllerPtr = std::shared_ptr<const Controller>;

/// As a field: a name in data/controllers, a definition, or a list of states.
void loadValue(ControllerPtr& value, const Json& json, Loader& loader);

}  // namespace hw
