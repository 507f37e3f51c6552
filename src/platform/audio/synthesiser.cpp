/*
 * Renders a recipe to samples. Each layer runs an oscillator, an optional filter and an envelope,
 * and is added into one shared buffer. Drive, echo and levelling then work on the whole mix, in
 * that order.
 */
#include "platform/audio/synthesiser.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/random.hpp"
#include "platform/sound/recipe.hpp"

namespace hw {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
constexpr float kHighestPeak = 0.85f;
// 19845 Hz, a little under half the sample rate. This avoids aliasing and keeps the filter's
// tangent finite.
constexpr float kHighestFrequency = 0.45f * kSampleRate;

size_t samplesIn(float seconds) {
    return static_cast<size_t>(seconds * kSampleRate);
}

float sine(double turns) {
    // The whole turns are removed while still in double, so long sounds do not lose phase
    // precision in the float.
    return std::sin(kTurn * static_cast<float>(turns - std::floor(turns)));
}

float glideAt(Recipe::Glide glide, float progress) {
    // Glides by equal ratios, as pitch is heard: from 200 to 800 Hz, the halfway point is 400.
    // Equal ends skip the division, so 0 to 0 works too.
    const float hz = glide.from == glide.to ? glide.from : glide.from * std::pow(glide.to / glide.from, progress);
    return std::min(hz, kHighestFrequency);
}

/// A saw whose jump is rounded over one sample, which would otherwise alias into harsh tones.
float saw(double turns, float step) {
    const auto phase = static_cast<float>(turns - std::floor(turns));
    // Within one step of the jump the corrections pull the wave to 0 from both sides: just after
    // it -1 + 1, just before it 1 - 1.
    const float afterJump = std::max(0.0f, 1 - phase / step);
    const float beforeJump = std::max(0.0f, 1 - (1 - phase) / step);
    return 2 * phase - 1 + afterJump * afterJump - beforeJump * beforeJump;
}

/// Partials at these multiples of the pitch; each is weaker and dies sooner than the one before.
float partials(std::initializer_list<float> ratios, double turns, float step, float fading) {
    float sum = 0;
    float strength = 1;
    for (const float ratio : ratios) {
        // Partials too high for the sample rate are left out, but the strength still falls, so the
        // others keep their levels.
        if (step * ratio * kSampleRate < kHighestFrequency) sum += strength * sine(turns * ratio);
        strength *= fading;
    }
    return sum;
}

float waveAt(Recipe::Wave wave, double turns, float step, float progress, RandomSource& noise) {
    using enum Recipe::Wave;
    switch (wave) {
        case Sine: return sine(turns);
        case Triangle: return 4 * std::abs(static_cast<float>(turns - std::floor(turns)) - 0.5f) - 1;
        // Two saws half a turn apart cancel each other's slope, leaving -1 for the first half turn
        // and 1 for the second.
        case Square: return saw(turns, step) - saw(turns + 0.5, step);
        case Saw: return saw(turns, step);
        case Noise: return noise.range(-2.0f, 2.0f);  // a filter takes most of it away
        // The fading factor shrinks to 0 over the layer, so the sound ends on its lowest partial
        // alone.
        case Bell: return partials({1, 2, 3.01f, 4.2f}, turns, step, 0.45f * (1 - progress));
        case Metal: return partials({1, 1.51f, 2.76f, 4.07f, 5.4f}, turns, step, 0.75f * (1 - progress));
    }
    return 0;
}

/// A state-variable filter that stays stable while its cutoff moves.
class SweptFilter {
public:
    float pass(float input, Recipe::Filter kind, float cutoff) {
        const float damping = kind == Recipe::Filter::Band ? 0.6f : 1.2f;
        const float g = std::tan(kTurn / 2 * cutoff / kSampleRate);
        // Solves for the new band value with the feedback already included, rather than using the
        // last sample's output; this is what keeps it stable. The two stored values carry over
        // between calls, so each layer needs its own filter.
        const float band = (band_ + g * (input - low_)) / (1 + g * (g + damping));
        const float low = low_ + g * band;
        band_ = 2 * band - band_;
        low_ = 2 * low - low_;
        if (kind == Recipe::Filter::High) return input - damping * band - low;
        return kind == Recipe::Filter::Low ? low : band;
    }

private:
    float band_ = 0;
    float low_ = 0;
};

// A straight rise, then a curved fall to 0 at the layer's end. With time 1, attack 0.2 and decay
// 2, the level at 0.6 is (0.4 / 0.8) squared, or 0.25. A zero attack skips the first branch and
// its division.
float envelopeAt(const Recipe::Layer& layer, float time) {
    if (time < layer.attack) return time / layer.attack;
    return std::pow(std::max(0.0f, (layer.time - time) / (layer.time - layer.attack)), layer.decay);
}

void addLayer(std::vector<float>& samples, const Recipe::Layer& layer, RandomSource& noise) {
    const size_t first = samplesIn(layer.start);
    const size_t end = std::min(samples.size(), first + samplesIn(layer.time));
    SweptFilter filter;
    // Phase is summed step by step, not computed from time, so a gliding or wavering pitch causes
    // no jumps in the wave.
    double turns = 0;
    for (size_t i = first; i < end; ++i) {
        const float time = static_cast<float>(i - first) / kSampleRate;
        const float progress = time / layer.time;
        const float vibrato = 1 + layer.vibrato.depth * sine(layer.vibrato.rate * time);
        // Tremolo can only lower the level: a depth of 0.4 moves it between 0.6 and 1.
        const float tremolo = 1 - layer.tremolo.depth * (1 + sine(layer.tremolo.rate * time)) / 2;
        const float step = glideAt(layer.pitch, progress) * vibrato / kSampleRate;

        float value = waveAt(layer.wave, turns, step, progress, noise);
        if (layer.filter != Recipe::Filter::None) {
            value = filter.pass(value, layer.filter, glideAt(layer.cutoff, progress));
        }
        samples[i] += value * layer.gain * tremolo * envelopeAt(layer, time);
        turns += step;
    }
}

void bringToLevel(std::vector<float>& samples, float level) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    // Silence has no level to raise, and would divide by zero below.
    if (peak == 0) return;
    // Going from -24 to -18 dB asks for a gain of about 2, but a peak of 0.6 allows only 0.85 /
    // 0.6, about 1.42, and the smaller gain is used.
    const float gain = std::min(std::pow(10.0f, (level - loudestLevel(samples)) / 20), kHighestPeak / peak);
    for (float& sample : samples) sample *= gain;
}

}  // namespace

std::vector<float> synthesise(const Recipe& recipe) {
    std::vector<float> samples(samplesIn(recipe.length()));
    RandomSource noise;
    for (const Recipe::Layer& layer : recipe.layers) addLayer(samples, layer, noise);
    if (recipe.drive > 0) {
        for (float& sample : samples) sample = std::tanh(sample * recipe.drive);
    }
    const size_t delay = samplesIn(recipe.echoDelay);
    // Reads samples that already contain echoes, so they repeat: with feedback 0.5, a click of 1
    // returns as 0.5, then 0.25.
    for (size_t i = delay; i < samples.size(); ++i) samples[i] += samples[i - delay] * recipe.echoFeedback;
    bringToLevel(samples, recipe.level);
    return samples;
}

// Slides a window of 4410 samples along, adding the newest square and removing the one that drops
// out. A shorter sound is still averaged over the full window, so it measures quieter.
float loudestLevel(std::span<const float> samples) {
    const size_t window = samplesIn(0.1f);
    double energy = 0;
    double most = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        energy += samples[i] * samples[i];
        if (i >= window) energy -= samples[i - window] * samples[i - window];
        most = std::max(most, energy);
    }
    // A steady 1 gives 0 dB and a full sine about -3. Silence gives minus infinity, which callers
    // must expect.
    return static_cast<float>(10 * std::log10(most / static_cast<double>(window)));
}

}  // namespace hw
