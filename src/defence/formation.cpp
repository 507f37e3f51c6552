/*
 * Converts placed defences into two parallel lists for saving, and back: a boss 3 on slot 5
 * becomes "M/3" beside 5.
 */
#include "defence/formation.hpp"

#include <fmt/core.h>

#include "platform/text/strings.hpp"

namespace hw {

BatchSave writeBatches(const List<UnitBatchSave>& entries) {
    BatchSave saved;
    for (const UnitBatchSave& entry : entries) {
        // The letter is picked by the order of `Family`, so reordering the enum would write wrong
        // letters.
        saved.BatchValue.push_back(fmt::format("{}/{}", "TUM"[toInt(entry.WhatTypes)], entry.Batch));
        saved.BaseValue.push_back(entry.Base);
    }
    return saved;
}

List<UnitBatchSave> readBatches(const BatchSave& saved) {
    List<UnitBatchSave> entries;
    // The shorter list sets the end, so a value without its partner is dropped.
    for (int i = 0; i < std::min(saved.BaseValue.count(), saved.BatchValue.count()); ++i) {
        const std::vector<std::string> pieces = split(saved.BatchValue[i], '/');
        const std::optional<int> number = pieces.size() > 1 ? parseInt(pieces[1]) : std::nullopt;
        if (!number) continue;
        const Family family = pieces[0] == "T" ? Family::Tower : pieces[0] == "U" ? Family::Unit : Family::Boss;
        entries.push_back({*number, saved.BaseValue[i], family});
    }
    return entries;
}

}  // namespace hw
