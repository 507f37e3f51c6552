#pragma once

#include "platform/scene/world.hpp"
#include "platform/text/terms.hpp"

namespace hw {

/// The world's terms, in the language that the player chose.
class Localization : public System, public Terms {};

/// The term's text in the current language; empty for an unknown key.
inline const std::string& term(std::string_view key) {
    return world().system<Localization>().get(key);
}

inline Language currentLanguage() {
    return world().system<Localization>().language();
}

}  // namespace hw
