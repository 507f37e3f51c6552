#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hw {

class Json;

// What recipes and scores share.

/// The words of a text, between blanks.
std::vector<std::string> wordsOf(std::string_view text);

/// The MIDI number of a note such as "C4" (60), "F#5" or "Bb3". Throws DataError.
int noteNumber(std::string_view note);

/// Throws DataError unless `json` is an object with no other fields than these.
void requireKnownFields(const Json& json, std::initializer_list<std::string_view> fields);

}  // namespace hw
