/*
 * Expands the compact text of a score into notes on a grid of steps. The chords are read first,
 * because their number sets the number of bars and the patterns take their keys from them. Each
 * part of a track then goes through addPart(), which repeats its bars to the end of the score and
 * turns words into notes. Bad input ends the reading with a DataError.
 */
#include "platform/sound/score.hpp"

#include <fmt/format.h>

#include "platform/base/data_files.hpp"
#include "platform/sound/notation.hpp"
#include "platform/text/strings.hpp"

namespace hw {
namespace {

using Bar = std::vector<std::string>;
using Keys = std::vector<int>;

/// One for each MIDI channel below the drums' own.
constexpr size_t kMostTracks = 9;

struct Chord {
    int root;  ///< Semitones above C.
    bool minor;

    /// Tone 0 is the root, 1 the third, 2 the fifth, 3 the root an octave up, and so on.
    int key(int tone, int lowestRoot) const {
        const int intervals[] = {0, minor ? 3 : 4, 7};
        // Lifts the root to the first matching key at or above `lowestRoot`, then adds the
        // interval and the octaves. For A major (root 9) above C3 (48), the remainder of -39 is
        // -3, which the + 12 turns into 9, so the root is 57; tone 4 is 57 + 4 + 12 = 73. Without
        // the + 12 the root could fall below `lowestRoot`.
        return lowestRoot + ((root - lowestRoot) % 12 + 12) % 12 + intervals[tone % 3] + 12 * (tone / 3);
    }
};

/// A long text may be given as a list of lines.
std::string joinedLines(const Json& json) {
    std::string text = json.asString();
    // The joint is a bar line, so a new line also begins a new bar.
    for (const Json& line : json.items()) text += (text.empty() ? "" : " | ") + line.asString();
    return text;
}

std::vector<Chord> readChords(const Json& json) {
    std::vector<Chord> chords;
    // Bar lines between chords are only for the reader; each chord name stands for one bar.
    for (std::string name : wordsOf(replaceAll(joinedLines(json), "|", " "))) {
        const bool minor = name.ends_with('m');
        if (minor) name.pop_back();
        // noteNumber() wants an octave, so one is added and then dropped by the remainder: "Bb" is
        // read as "Bb0", 22, and gives 10.
        chords.push_back({noteNumber(name + "0") % 12, minor});
    }
    if (chords.empty()) throw DataError("a score needs a chord for each bar");
    return chords;
}

/// An empty bar is silent.
std::vector<Bar> readBars(const Json& json, const Score& score) {
    std::vector<Bar> bars;
    for (const std::string& text : split(joinedLines(json), '|')) {
        Bar bar = wordsOf(text);
        if (bar.empty()) bar.assign(score.stepsPerBar, ".");
        if (std::ssize(bar) != score.stepsPerBar) {
            throw DataError(fmt::format("the bar \"{}\" does not have {} steps", text, score.stepsPerBar));
        }
        bars.push_back(std::move(bar));
    }
    // Only whole repeats fit: a part of 2 bars plays four times in a score of 8, while one of 3 or
    // 16 bars is rejected.
    if (score.bars % bars.size() != 0) {
        throw DataError(fmt::format("a part of {} bars does not divide {} bars", bars.size(), score.bars));
    }
    return bars;
}

/// Leans on the first step of a bar and lightens the off-beats, as a player would.
int velocityAt(int stepInBar) {
    return stepInBar == 0 ? 100 : stepInBar % Score::kStepsPerBeat == 0 ? 90 : 78;
}

/// Repeats a part through the score. "-" holds what sounds, "." rests, and `keysOf(word, bar)` reads the rest.
void addPart(Score::Track& track, const Json& part, const Score& score, auto keysOf) {
    const std::vector<Bar> bars = readBars(part, score);
    // Notes from this index on are still sounding. Starting at the end of the list keeps a leading
    // "-" from lengthening the notes of an earlier part.
    size_t firstSounding = track.notes.size();
    for (int step = 0; step < score.steps(); ++step) {
        const int bar = step / score.stepsPerBar;
        const std::string& word = bars[bar % bars.size()][step % score.stepsPerBar];
        if (word == "-") {
            // Lengthens all notes of the last word together, also across a bar line. After a "."
            // the range is empty, so a "-" there holds nothing.
            for (size_t i = firstSounding; i < track.notes.size(); ++i) ++track.notes[i].steps;
            continue;
        }
        firstSounding = track.notes.size();
        if (word == ".") continue;
        for (const int key : keysOf(word, bar)) {
            if (key < 0 || key > 127) throw DataError(fmt::format("\"{}\" is out of range", word));
            // A note starts one step long and grows with each "-" that follows: "C4 - - ." lasts
            // three steps.
            track.notes.push_back({step, 1, key, velocityAt(step % score.stepsPerBar)});
        }
    }
}

// The parts of a track add to one list of notes, so a melody and a pattern sound together. The
// list is therefore in order of steps only within a part.
Score::Track readTrack(const Json& json, const Score& score, const std::vector<Chord>& chords) {
    requireKnownFields(json, {"instrument", "volume", "pan", "melody", "pattern", "from", "drums"});
    Score::Track track;
    track.instrument = json["instrument"].asInt();
    track.volume = json["volume"].asInt(track.volume);
    track.pan = json["pan"].asInt();
    track.drums = json.has("drums");
    if (json.has("melody")) {
        addPart(track, json["melody"], score, [](const std::string& word, int) { return Keys{noteNumber(word)}; });
    }
    if (json.has("pattern")) {
        const int lowestRoot = noteNumber(json["from"].asString());
        addPart(track, json["pattern"], score, [&](const std::string& word, int bar) {
            Keys keys;
            for (const char tone : word) {
                if (tone < '0' || tone > '9') throw DataError(fmt::format("\"{}\" is not chord tones", word));
                // `bar` counts through the whole score, not the part, so a pattern of one bar
                // follows the chords as they change. A word such as "024" strikes three tones at
                // once.
                keys.push_back(chords[bar].key(tone - '0', lowestRoot));
            }
            return keys;
        });
    }
    // Each drum is a part of its own, with its key as the field name. Any word but "-" and "." is
    // a hit. A name that is no number becomes key -1, which addPart() rejects at the first hit.
    for (const Json::Member& drum : json["drums"].members()) {
        addPart(track, drum.second, score,
                [&](const std::string&, int) { return Keys{parseInt(drum.first).value_or(-1)}; });
    }
    return track;
}

}  // namespace

Score readScore(const Json& json) {
    requireKnownFields(json, {"tempo", "steps", "chords", "tracks"});
    const std::vector<Chord> chords = readChords(json["chords"]);
    Score score;
    score.tempo = json["tempo"].asFloat(score.tempo);
    score.stepsPerBar = json["steps"].asInt(score.stepsPerBar);
    score.bars = static_cast<int>(chords.size());
    // Must come before the tracks are read, as addPart() divides by the steps of a bar.
    if (score.tempo < 10 || score.stepsPerBar < 1) throw DataError("the tempo or the steps are too low");
    for (const Json& track : json["tracks"].items()) score.tracks.push_back(readTrack(track, score, chords));
    if (score.tracks.size() > kMostTracks) throw DataError("a score has at most nine tracks");
    return score;
}

}  // namespace hw
