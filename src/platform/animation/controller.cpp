/*
 * Builds a controller's states and parameters from data, and evaluates object tracks. The
 * constructor collects the state lists of a definition and its bases, base first, and readLayer()
 * merges them by name before readState() interprets the result. Names become indices on the way:
 * parameters are created at their first mention, while states must all exist before one can refer
 * to another. Times become phases, so a state's length has to be read before its events and
 * tracks.
 */
#include "platform/animation/controller.hpp"

#include <charconv>

#include "platform/animation/definition.hpp"

namespace hw {
namespace {

// Zero needs no length, so it works even in states that leave their length to the model. Otherwise
// 0.5 seconds of a 2 second state give 0.25.
float phaseAt(float seconds, float length, const Definition& user) {
    if (seconds == 0) return 0;
    if (length <= 0) user.fail("a time in seconds needs the state's \"length\"");
    if (seconds < 0 || seconds > length) user.fail("the time lies outside the state");
    return seconds / length;
}

/// Seconds, or a share of the length such as "80%".
float phaseAt(const std::string& time, float length, const Definition& user) {
    const bool share = time.ends_with('%');
    // Subtracting the bool drops the percent sign. "80%" is read as 80 and divided by 100, so it
    // needs no state length. The number must reach exactly to end, or the text is refused.
    const char* end = time.data() + time.size() - share;
    float value = 0;
    if (const auto read = std::from_chars(time.data(), end, value); read.ptr != end || read.ec != std::errc()) {
        user.fail("expected seconds or a percentage");
    }
    return phaseAt(value, share ? 100 : length, user);
}

/// "Attacks" or "SkillAttacks(2)".
ClipEvent readEvent(float phase, const Definition& call) {
    const std::string text = call.text();
    const auto open = text.find('(');
    if (open == std::string::npos) return {phase, text, {}};
    // For "SkillAttacks(2)", open is 12 and the size 15, so one character from position 13 is
    // parsed. The closing bracket is checked only afterwards, together with the result.
    const auto argument = Json::tryParse(text.substr(open + 1, text.size() - open - 2));
    if (!text.ends_with(')') || !argument) call.fail("expected Operation or Operation(number)");
    return {phase, text.substr(0, open), *argument};
}

void readEvents(AnimationState& state, const Definition& definition) {
    const Definition blowAt = definition["blowAt"];
    if (blowAt.json().isString()) {
        state.blow = phaseAt(blowAt.text(), state.length, blowAt);
    } else if (blowAt.given()) {
        state.blow = phaseAt(blowAt.number(), state.length, blowAt);
    } else if (definition["blow"].given()) {
        state.blow = 0.5f;
    }
    // Without "blow" there are no items, so state.blow is read only where it has been set above.
    for (const Definition& call : definition["blow"].items()) state.events.push_back(readEvent(*state.blow, call));
    for (const auto& [time, calls] : definition["events"].members()) {
        for (const Definition& call : calls.items())
            state.events.push_back(readEvent(phaseAt(time, state.length, calls), call));
    }
    // Events are listed by source, not by time. The stable sort keeps that order within one phase,
    // so a blow's calls come before others at the same moment.
    std::ranges::stable_sort(state.events, {}, &ClipEvent::phase);
}

void readTracks(AnimationState& state, const std::string& path, const Definition& properties) {
    using enum ObjectTrack::Property;
    properties.allow({"active", "position", "rotation", "scale", "smooth"});
    for (const auto& [name, property] :
         {std::pair{"active", Active}, {"position", Position}, {"rotation", Rotation}, {"scale", Scale}}) {
        ObjectTrack track{path, property, properties["smooth"].flag()};
        for (const auto& [time, value] : properties[name].members()) {
            track.keys.push_back(
                {phaseAt(time, state.length, value), property == Active ? Vec3(value.flag()) : value.vec3()});
        }
        // valueAt() searches by halving and needs rising phases, which the members' order does not
        // promise.
        std::ranges::stable_sort(track.keys, {}, &ObjectTrack::Key::phase);
        if (!track.keys.empty()) state.tracks.push_back(std::move(track));
    }
}

/// A state as its controller and that controller's bases have left it.
struct MergedState {
    std::string name;
    // Follows the latest definition merged in, so errors in the merged state are reported there.
    std::string place;
    Json fields = Json::object();
};

void merge(std::vector<MergedState>& states, const std::string& name, const Definition& definition) {
    auto state = std::ranges::find(states, name, &MergedState::name);
    // New states go to the end and known ones keep their position, so a derived controller does
    // not change which state comes first by overriding it.
    if (state == states.end()) state = states.insert(state, {name});
    state->place = definition.place();
    // An entry that is not given removes the state that a base defined.
    if (!definition.given()) {
        states.erase(state);
    } else if (definition.json().isString()) {
        state->fields.set("clip", definition.json());
    } else {
        // Fields are replaced one by one. A base's clip "run" with fade 0.2, overridden by just
        // "sprint", becomes clip "sprint" with fade 0.2.
        for (const auto& [key, value] : definition.members()) state->fields.set(key, value.json());
    }
}

}  // namespace

Vec3 ObjectTrack::valueAt(float phase) const {
    // Finds the first key later than phase; a key exactly at phase counts as passed. The list must
    // not be empty, and readTracks() keeps no track without keys.
    const auto after = std::ranges::upper_bound(keys, phase, {}, &Key::phase);
    if (after == keys.begin()) return after->value;
    const Key& before = *std::prev(after);
    if (after == keys.end() || property == Property::Active) return before.value;
    // With value 1 at 0.2 and 3 at 0.6, phase 0.3 gives t = 0.25: 1.5 when linear, 1.3125 when
    // smooth.
    const float t = inverseLerp(before.phase, after->phase, phase);
    return lerp(before.value, after->value, smooth ? t * t * (3 - 2 * t) : t);
}

const Catalogue& Controller::catalogue() {
    // Built at the first call and shared from then on.
    static const Catalogue controllers("controllers");
    return controllers;
}

Controller::Controller(const Definition& definition) {
    std::array<std::vector<Definition>, kLayers> lists;
    for (const Definition& source : catalogue().lineage(definition)) {
        if (source.json().isArray()) {
            lists[0].push_back(source);
            continue;
        }
        source.allow({"base", "states", "layer", "fullWeight", "parameters"});
        lists[0].push_back(source["states"]);
        lists[1].push_back(source["layer"]);
        // The value so far is the fallback, so a base's weight stays unless a later definition
        // sets its own.
        fullWeight_ = source["fullWeight"].number(fullWeight_);
        // Also makes names known that no state mentions; findParameter() would otherwise return -1
        // for them.
        addParameters(source["parameters"].texts());
    }
    for (int layer = 0; layer < kLayers; ++layer) readLayer(layer, lists[layer]);
    if (layers_[0].empty() || fullWeight_ <= 0)
        definition.fail("a controller needs a state and a full weight above zero");
}

void Controller::readLayer(int layer, const std::vector<Definition>& lists) {
    std::vector<MergedState> merged;
    for (const Definition& list : lists) {
        if (list.json().isArray()) {
            // Unnamed states are called by their position, counting on from the bases: after two
            // merged states, the next is "2".
            for (const Definition& state : list.items()) merge(merged, std::to_string(merged.size()), state);
        } else {
            for (const auto& [name, state] : list.members()) merge(merged, name, state);
        }
    }
    // All states are added before one is read. That lets "next" name a later state, and the
    // references passed to readState() stay valid because the vector no longer grows.
    for (const MergedState& state : merged) layers_[layer].push_back({.name = state.name});
    for (std::size_t i = 0; i < merged.size(); ++i)
        readState(layers_[layer][i], layer, {merged[i].fields, merged[i].place});
}

void Controller::readState(AnimationState& state, int layer, const Definition& definition) {
    definition.allow({"clip", "by", "length", "fade", "loop", "hold", "blow", "blowAt", "events", "objects", "move",
                      "trigger", "while", "until", "priority", "next", "speedBy"});
    state.clips = definition["clip"].texts();
    state.chooser = addParameter(definition["by"].text());
    state.pace = addParameter(definition["speedBy"].text());
    state.length = definition["length"].number();
    state.fade = definition["fade"].number(state.fade);
    state.holds = definition["hold"].flag();
    state.move = definition["move"].vec3();
    state.flag = addParameter(definition["while"].text());
    state.until = addParameters(definition["until"].texts());
    state.priority = toInt(definition["priority"].number());
    if (definition["trigger"].given()) {
        state.triggers = addParameters(definition["trigger"].texts());
    } else if (state.flag < 0) {
        // With neither "trigger" nor "while", the state's own name is its trigger. An empty
        // "trigger" text leaves it with none.
        state.triggers = {addParameter(state.name)};
    }
    if (definition["next"].given()) {
        state.next = findState(definition["next"].text(), layer);
        if (state.next < 0) definition["next"].fail("unknown state");
    }
    // A state that holds or has a successor must come to an end, so its looping is not left to the
    // model's clip.
    if (definition["loop"].given() || state.holds || state.next >= 0) {
        state.loops = definition["loop"].flag();
    } else if (state.flag >= 0 || &state == layers_[0].data()) {
        // States kept up by a bool, and the first state of layer 0, last for an open time and
        // therefore loop.
        state.loops = true;
    }
    readEvents(state, definition);
    for (const auto& [path, properties] : definition["objects"].members()) readTracks(state, path, properties);
}

int Controller::findState(std::string_view name, int layer) const {
    const auto found = std::ranges::find(layers_[layer], name, &AnimationState::name);
    return found == layers_[layer].end() ? -1 : static_cast<int>(found - layers_[layer].begin());
}

int Controller::findParameter(std::string_view name) const {
    const auto found = std::ranges::find(parameters_, name);
    return found == parameters_.end() ? -1 : static_cast<int>(found - parameters_.begin());
}

int Controller::addParameter(const std::string& name) {
    // An empty name is never stored, so the lookup below returns -1 for it, meaning no parameter.
    if (!name.empty() && findParameter(name) < 0) parameters_.push_back(name);
    return findParameter(name);
}

std::vector<int> Controller::addParameters(const std::vector<std::string>& names) {
    std::vector<int> indices;
    for (const std::string& name : names) {
        // Skipping empty names keeps -1 out of the list.
        if (!name.empty()) indices.push_back(addParameter(name));
    }
    return indices;
}

void loadValue(ControllerPtr& value, const Json& json, Loader& loader) {
    readField(json, loader,
              [&](const Definition& states) { value = states.given() ? sharedFrom<Controller>(states) : nullptr; });
}

}  // namespace hw
