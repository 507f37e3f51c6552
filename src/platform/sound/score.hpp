#pragma once

#include <vector>

namespace hw {

class Json;

/// A short piece of music that loops, on a grid of equal steps. docs/services.md has the format.
struct Score {
    struct Note {
        int step;
        int steps;
        int key;
        int velocity;
    };

    struct Track {
        bool drums = false;
        int instrument = 0;  ///< A General MIDI program, counted from 0.
        int volume = 90;
        int pan = 0;  ///< From -63 (left) to 63.
        std::vector<Note> notes;
    };

    float tempo = 100;  ///< Beats a minute; a beat is two steps.
    int stepsPerBar = 8;
    int bars = 0;
    std::vector<Track> tracks;

    static constexpr int kStepsPerBeat = 2;

    int steps() const { return bars * stepsPerBar; }
    /// Of one round, in seconds.
    float length() const { return static_cast<float>(steps()) / kStepsPerBeat * 60 / tempo; }
};

/// Throws DataError, also for a bar with too few or too many steps.
Score readScore(const Json& json);

}  // namespace hw
