#pragma once

#include "platform/base/json.hpp"

namespace hw::server {

/// A record as the loads and the profiles carry it: `listed("Spell", r)` is "SpellList": {"Spell": r}.
Json::Member listed(const std::string& name, Json record);

}  // namespace hw::server
