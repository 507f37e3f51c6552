/*
 * Makes owned copies of table rows, and packs owned part numbers into the strings of a save.
 */
#include "core/costume_table.hpp"

#include <fmt/format.h>

namespace hw {

LightCostumeInfo CostumeInfo::Deep(const List<bool>& owned) const {
    LightCostumeInfo copy{Name, {Costume.begin(), Costume.end()}};
    for (int i = 0; i < copy.Costume.count(); ++i) copy.Costume[i].isIt = owned.hasIndex(i) && owned[i];
    return copy;
}

// Name and List grow together, so one index means the same costume in both.
void SaveCostume::addList(const hw::List<int>& parts, std::string name) {
    List.push_back(fmt::format("{}", fmt::join(parts, "/")));
    Name.push_back(std::move(name));
}

}  // namespace hw
