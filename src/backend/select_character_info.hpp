#pragma once

#include <string>

#include "backend/character_attri_bute.hpp"

namespace hw {

/// One character of an account.
struct SelectCharacterInfo {
    std::string NickName;
    std::string General;       ///< "level/experience/gold/gems"
    std::string StringNumber;  ///< its key: "Zero", "One" or "Two"
    hw::CharacterAttriBute CharacterAttriBute;
};

}  // namespace hw
