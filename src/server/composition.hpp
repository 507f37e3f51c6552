#pragma once

#include <string>
#include <string_view>

namespace hw::server {

/// The text with every letter that is typed as a base and its accents written as the one character that stands for
/// both, in the canonical order of accents, so that two spellings that look the same compare the same. It covers
/// Latin (Vietnamese too), Greek, Cyrillic and Hangul; other scripts pass as they come.
std::string composed(std::string_view text);

/// A mark that is drawn onto the character before it, such as an accent or a vowel sign.
bool isCombiningMark(char32_t character);

}  // namespace hw::server
