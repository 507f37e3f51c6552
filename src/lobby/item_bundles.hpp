#pragma once

#include <memory>
#include <string_view>

namespace hw {

class Bundle;

/// The bundle of a gender's weapons and costume parts: 1 is male, 2 female.
constexpr std::string_view itemBundleName(int gender) {
    return gender == 1 ? "humanmale_item" : "humanfemale_item";
}

/// Null unless the login has loaded it.
std::shared_ptr<const Bundle> loadedBundle(std::string_view name);

}  // namespace hw
