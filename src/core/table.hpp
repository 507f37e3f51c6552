#pragma once

#include <string>

#include "platform/base/json.hpp"
#include "platform/base/list.hpp"
#include "platform/scene/record.hpp"

namespace hw {

class Loader;

/// The rows of a data table. Saves refer to rows by position, so their order is fixed.
/// In data, `{"each": [{"x": 1}, ...], "row": {...}}` or `{"repeat": 3, "row": {...}}` stands for several rows, with
/// "$x", "$i", "$n" and "=sums" as in templates; "row" may be a list, or another loop. Only in a table's own file.
/// `{"include": ["tables/spells", "shared", "spells"]}` stands for the rows at those keys of a file.
template <class Row>
class Rows : public List<Row> {
public:
    using List<Row>::List;

    /// Null when no row fits.
    template <class Predicate>
    const Row* first(Predicate fits) const {
        const auto found = std::find_if(this->begin(), this->end(), fits);
        return found == this->end() ? nullptr : &*found;
    }
    const Row* named(std::string_view name) const {
        return first([name](const Row& row) { return row.Name == name; });
    }
    /// 0 when no row has the name, like the first row's.
    int positionOf(std::string_view name) const {
        const Row* row = named(name);
        return row ? static_cast<int>(row - this->data()) : 0;
    }
};

/// Works out the loops and sums of authored rows.
Json expandRows(const Json& rows, const Loader& loader);

template <class Row>
void loadValue(Rows<Row>& rows, const Json& json, Loader& loader) {
    loadValue(static_cast<std::vector<Row>&>(rows), expandRows(json, loader), loader);
}

}  // namespace hw
