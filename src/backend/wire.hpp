#pragma once

#include <optional>

#include "platform/scene/fields.hpp"

namespace hw {

/// A record out of an answer; nothing if the object says that it is of another class.
template <class Record>
std::optional<Record> readRecord(const Json& object) {
    if (object["type"].asString() != Record::kTypeName) return std::nullopt;
    return fromJson<Record>(object);
}

/// A number of a list that came over the wire; a missing one is 0.
inline int numberAt(const List<int>& numbers, int index) {
    return numbers.hasIndex(index) ? numbers[index] : 0;
}

}  // namespace hw
