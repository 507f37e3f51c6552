#pragma once

#include <vector>

namespace hw {

class Json;

/// How to synthesise one sound effect: layers of shaped tones and noise. docs/services.md has the format.
struct Recipe {
    enum class Wave { Sine, Triangle, Square, Saw, Noise, Bell, Metal };
    enum class Filter { None, Low, Band, High };

    /// A frequency that glides evenly in pitch over a layer's time.
    struct Glide {
        float from = 440;
        float to = 440;
    };

    struct Wobble {
        float rate = 0;
        float depth = 0;
    };

    struct Layer {
        Wave wave = Wave::Sine;
        Glide pitch;
        Filter filter = Filter::None;
        Glide cutoff;
        float start = 0;
        float time = 0.2f;
        float attack = 0.003f;
        float decay = 2;  ///< The power of the fall to silence: 1 is straight, 4 a click.
        float gain = 1;
        Wobble vibrato;
        Wobble tremolo;
    };

    std::vector<Layer> layers;
    float level = -17;  ///< Of the loudest tenth of a second, in dB below full scale.
    float drive = 0;
    float echoDelay = 0;
    float echoFeedback = 0;

    /// In seconds, with the echo's tail.
    float length() const;
};

/// Reads a recipe over `base`. Throws DataError.
Recipe readRecipe(const Json& json, Recipe base = {});

}  // namespace hw
