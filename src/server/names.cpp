// What a name that other players see may hold, and what of a text they see.

#include "platform/text/unicode.hpp"
#include "server/request.hpp"

namespace hw::server {
namespace {

/// The separators of the lists that the server joins names into ("peer:nickname"), and the start of a tag.
bool holdsSeparator(std::string_view name) {
    return name.find_first_of("/:<") != std::string_view::npos;
}

}  // namespace

bool isShownName(std::string_view name) {
    return name.size() <= kLongestName && isValidUtf8(name) && !holdsSeparator(name) && drawsWhole(name);
}

bool isUsableName(std::string_view name) {
    return isShownName(name) && isIdentifier(name);
}

std::string shownText(std::string_view text) {
    return visibleText(text);
}

}  // namespace hw::server
