/*
 * Parses the small text pieces that recipes and scores are written in, and reports bad input as
 * DataError.
 */
#include "platform/sound/notation.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "platform/base/data_files.hpp"
#include "platform/text/strings.hpp"

namespace hw {

std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words = split(text, ' ');
    // Two blanks in a row, or one at either end, leave empty words behind.
    std::erase(words, "");
    return words;
}

int noteNumber(std::string_view note) {
    // The index of a letter is its semitone above C, with blanks for the black keys: "F#5" is 12 *
    // (5 + 1) + 5 + 1 = 78.
    constexpr std::string_view kSemitones = "C D EF G A B";
    if (note.size() >= 2) {
        const size_t semitone = kSemitones.find(note[0]);
        const int accidental = note[1] == '#' ? 1 : note[1] == 'b' ? -1 : 0;
        // A missing or unreadable octave becomes -1, which the range check rejects.
        const int octave = parseInt(note.substr(accidental ? 2 : 1)).value_or(-1);
        if (semitone != std::string_view::npos && octave >= 0 && octave <= 8) {
            return 12 * (octave + 1) + static_cast<int>(semitone) + accidental;
        }
    }
    throw DataError(fmt::format("\"{}\" is not a note", note));
}

void requireKnownFields(const Json& json, std::initializer_list<std::string_view> fields) {
    if (!json.isObject()) throw DataError("expected an object");
    for (const auto& [key, value] : json.members()) {
        if (std::ranges::find(fields, key) == fields.end()) throw DataError(fmt::format("unknown field \"{}\"", key));
    }
}

}  // namespace hw
