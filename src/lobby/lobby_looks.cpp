#include "lobby/lobby_looks.hpp"

#include "platform/text/strings.hpp"

namespace hw {

TwoParts splitInTwo(std::string_view text) {
    std::vector<std::string> parts = split(text, '/');
    parts.resize(2);
    return {parts[0], parts[1]};
}

}  // namespace hw
