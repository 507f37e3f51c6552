/*
 * Turns the JSON of a sound effect into a Recipe and rejects values that cannot be played.
 * readRecipe() starts from a finished base recipe, transforms the layers it inherits, appends
 * those of the JSON and then overrides the settings of the whole sound. The checks come last,
 * because the length depends on both the layers and the echo.
 */
#include "platform/sound/recipe.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/base/data_files.hpp"
#include "platform/sound/notation.hpp"

namespace hw {
namespace {

constexpr float kLongestEffect = 10;
// The share of its first loudness at which an echo counts as over; length() measures the tail with
// it.
constexpr float kInaudible = 0.01f;

// The position of a name becomes the enum value, so kNames must keep the order of Recipe::Wave.
Recipe::Wave readWave(const std::string& name) {
    constexpr std::string_view kNames[] = {"sine", "triangle", "square", "saw", "noise", "bell", "metal"};
    const auto found = std::ranges::find(kNames, name);
    if (found == std::end(kNames)) throw DataError(fmt::format("unknown wave \"{}\"", name));
    return static_cast<Recipe::Wave>(found - std::begin(kNames));
}

// A single number gives a steady frequency, and a list gives the start and the end of a glide.
// Both ends must be above zero, as a glide that is even in pitch works with their ratio.
Recipe::Glide readGlide(const Json& json) {
    const Recipe::Glide glide = json.isArray() ? Recipe::Glide{json[0].asFloat(), json[1].asFloat()}
                                               : Recipe::Glide{json.asFloat(), json.asFloat()};
    if (glide.from <= 0 || glide.to <= 0) throw DataError("a frequency is a positive number, or two of them");
    return glide;
}

Recipe::Layer readLayer(const Json& json) {
    requireKnownFields(json, {"wave", "hz", "notes", "repeat", "every", "low", "band", "high", "at", "time", "attack",
                              "decay", "gain", "vibrato", "tremolo"});
    Recipe::Layer layer;
    layer.wave = readWave(json["wave"].asString());
    if (json.has("hz")) layer.pitch = readGlide(json["hz"]);
    using enum Recipe::Filter;
    // A layer has one filter: if several fields are given, the last in this order wins, so "high"
    // beats "low".
    for (const auto& [field, filter] : {std::pair{"low", Low}, {"band", Band}, {"high", High}}) {
        if (!json.has(field)) continue;
        layer.filter = filter;
        layer.cutoff = readGlide(json[field]);
    }
    // An absent field keeps the default that the Layer was built with.
    layer.start = json["at"].asFloat(layer.start);
    layer.time = json["time"].asFloat(layer.time);
    layer.attack = json["attack"].asFloat(layer.attack);
    layer.decay = json["decay"].asFloat(layer.decay);
    layer.gain = json["gain"].asFloat(layer.gain);
    layer.vibrato = {json["vibrato"][0].asFloat(), json["vibrato"][1].asFloat()};
    layer.tremolo = {json["tremolo"][0].asFloat(), json["tremolo"][1].asFloat()};
    if (layer.attack <= 0 || layer.time <= layer.attack) throw DataError("a layer needs 0 < attack < time");
    return layer;
}

/// A layer sounds once, or "repeat" times, or once for each of its "notes".
void addLayers(Recipe& recipe, const Json& json) {
    Recipe::Layer layer = readLayer(json);
    const std::vector<std::string> notes = wordsOf(json["notes"].asString());
    const int count = notes.empty() ? json["repeat"].asInt(1) : static_cast<int>(notes.size());
    // Each round shifts the start by "every", so three repeats from 0 with 0.1 start at 0, 0.1 and
    // 0.2. The shift may be negative, which is why the start is checked in every round.
    for (int i = 0; i < count; ++i, layer.start += json["every"].asFloat()) {
        if (layer.start < 0) throw DataError("a layer starts before the sound");
        if (!notes.empty()) {
            // Equal temperament: twelve semitones double the frequency. C4 is 9 below A4, so it
            // gets 440 * 2^(-9/12), about 261.6 Hz. This replaces a pitch given by "hz".
            const float frequency = 440 * std::exp2(static_cast<float>(noteNumber(notes[i]) - noteNumber("A4")) / 12);
            layer.pitch = {frequency, frequency};
        }
        recipe.layers.push_back(layer);
    }
}

// The cutoff moves with the pitch, so the filter keeps its place relative to the tone. The attack
// stretches with the time, which preserves 0 < attack < time. The decay is a power, not a
// duration, and stays as it is.
void transform(Recipe::Layer& layer, float pitch, float stretch) {
    for (float* hz : {&layer.pitch.from, &layer.pitch.to, &layer.cutoff.from, &layer.cutoff.to}) *hz *= pitch;
    for (float* seconds : {&layer.start, &layer.time, &layer.attack}) *seconds *= stretch;
}

}  // namespace

float Recipe::length() const {
    float end = 0;
    for (const Layer& layer : layers) end = std::max(end, layer.start + layer.time);
    // Counts the echoes until the feedback has shrunk the sound to kInaudible. With a delay of 0.2
    // and a feedback of 0.5 that is ln 0.01 / ln 0.5, about 6.6 echoes or 1.3 seconds more.
    return echoFeedback > 0 ? end + echoDelay * std::log(kInaudible) / std::log(echoFeedback) : end;
}

Recipe readRecipe(const Json& json, Recipe recipe) {
    requireKnownFields(json, {"base", "pitch", "stretch", "layers", "level", "drive", "echo"});
    const float pitch = json["pitch"].asFloat(1);
    const float stretch = json["stretch"].asFloat(1);
    if (pitch <= 0 || stretch <= 0) throw DataError("pitch and stretch are positive factors");
    // Must run before the new layers are added: "pitch" and "stretch" change only what came from
    // the base.
    for (Recipe::Layer& layer : recipe.layers) transform(layer, pitch, stretch);
    for (const Json& layer : json["layers"].items()) addLayers(recipe, layer);

    recipe.level = json["level"].asFloat(recipe.level);
    recipe.drive = json["drive"].asFloat(recipe.drive);
    recipe.echoDelay = json["echo"][0].asFloat(recipe.echoDelay);
    recipe.echoFeedback = json["echo"][1].asFloat(recipe.echoFeedback);
    if (recipe.layers.empty()) throw DataError("a recipe needs layers or a base");
    // The feedback is tested before length() is called, since a feedback of 1 would make it divide
    // by ln 1, which is 0.
    if (recipe.echoDelay < 0 || recipe.echoFeedback >= 1 || recipe.length() > kLongestEffect) {
        throw DataError("the effect does not end within ten seconds");
    }
    return recipe;
}

}  // namespace hw
