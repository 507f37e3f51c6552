/*
 * Expands the loops and includes in authored table rows into one flat list. Rows are added in
 * authored order by functions that call each other, so loops and includes can nest. Sums are
 * worked out after that, except inside loops that remain within a row. A DataError ends the
 * expansion and is passed to the loader.
 */
#include "core/table.hpp"

#include "platform/base/data_files.hpp"
#include "platform/scene/loader.hpp"
#include "platform/scene/substitution.hpp"

namespace hw {
namespace {

void addRows(Json& rows, const Json& node);

void addLoop(Json& rows, const Json& loop) {
    Json items = loop["each"], repeat = loop["repeat"];
    evaluateSums(items, false);
    evaluateSums(repeat, true);
    if (!items.isArray() && !repeat.isInteger()) throw DataError("a loop needs a count or a list");
    for (int i = 0; i < repeat.asInt(items.size()); ++i) {
        // A bare entry such as 5 becomes an object with the key item, so the row can refer to it
        // by name.
        Json variables = items[i].isObject() ? items[i] : Json::object({{"item", items[i]}});
        // Each pass needs a fresh copy, because substitute fills in the variables in place.
        Json row = loop["row"];
        substitute(row, variables.set("i", i).set("n", i + 1));
        addRows(rows, row);
    }
}

/// The rows at a file and the keys within it.
const Json& included(const Json& place) {
    // The first element names the file and the others are keys followed one level at a time.
    const Json* rows = &DataFiles::read(place[0].asString());
    for (int i = 1; i < place.size(); ++i) rows = &(*rows)[place[i].asString()];
    if (!rows->isArray()) throw DataError("no rows at " + place.dump());
    return *rows;
}

void addRows(Json& rows, const Json& node) {
    if (node.isArray()) {
        for (const Json& item : node.items()) addRows(rows, item);
    } else if (node.has("include")) {
        addRows(rows, included(node["include"]));
    } else if (node.has("row")) {
        addLoop(rows, node);
    } else {
        rows.push(node);
    }
}

/// A row may hold loops of its own, whose counters stay open until they are loaded.
void evaluateOutsideLoops(Json& value) {
    if (value.isArray()) {
        for (Json& item : value.editItems()) evaluateOutsideLoops(item);
    } else if (!value.isObject()) {
        evaluateSums(value, true);
    } else if (!value.has("row")) {
        for (Json::Member& member : value.editMembers()) evaluateOutsideLoops(member.second);
    }
}

}  // namespace

Json expandRows(const Json& rows, const Loader& loader) {
    // Anything but a list goes back unchanged.
    if (!rows.isArray()) return rows;
    Json expanded = Json::array();
    try {
        addRows(expanded, rows);
        evaluateOutsideLoops(expanded);
    } catch (const DataError& error) {
        loader.fail(error.what());
    }
    return expanded;
}

}  // namespace hw
