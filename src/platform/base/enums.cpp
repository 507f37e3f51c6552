/*
 * Splits the text of an enumerator list into names and numbers, which the lookups then search from
 * the front, so the first of two equal numbers gives the name.
 */
#include "platform/base/enums.hpp"

namespace hw {

EnumTable::EnumTable(std::string_view declaration) {
    std::string text(declaration);
    std::erase(text, ' ');
    int next = 0;
    for (std::size_t begin = 0; begin < text.size();) {
        // The last item has no comma after it; `min` turns the failed search into the end of the
        // text.
        const std::size_t end = std::min(text.find(',', begin), text.size());
        const std::string item = text.substr(begin, end - begin);
        const std::size_t equals = item.find('=');
        // An explicit number restarts the count: "Normal,Explosion,Blood=5" gives 0, 1 and 5.
        if (equals != std::string::npos) next = std::stoi(item.substr(equals + 1));
        entries.push_back({item.substr(0, equals), next++});
        begin = end + 1;
    }
}

std::string EnumTable::nameOf(int value) const {
    const auto found = std::ranges::find(entries, value, &Entry::value);
    return found == entries.end() ? std::to_string(value) : found->name;
}

std::optional<int> EnumTable::valueOf(std::string_view name) const {
    const auto found = std::ranges::find(entries, name, &Entry::name);
    return found == entries.end() ? std::nullopt : std::optional(found->value);
}

bool EnumTable::has(int value) const {
    return std::ranges::find(entries, value, &Entry::value) != entries.end();
}

}  // namespace hw
