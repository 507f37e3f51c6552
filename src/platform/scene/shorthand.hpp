#pragma once

#include <string_view>

/// Lets data write `"key": value` on an object for `"Class": {"field": value}`.
#define HW_SHORTHAND(key, Class, field) \
    static const bool shorthand##Class##field = ::hw::registerShorthand(key, #Class, #field)

namespace hw {

bool registerShorthand(std::string_view key, std::string_view component, std::string_view field);

}  // namespace hw
