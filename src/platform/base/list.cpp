/*
 * Formats and throws the error for a `List` index out of range.
 */
#include "platform/base/list.hpp"

namespace hw {

void throwBadIndex(std::int64_t index, std::size_t size) {
    throw std::out_of_range(fmt::format("index {} is outside a list of {}", index, size));
}

}  // namespace hw
