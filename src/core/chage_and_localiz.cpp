/*
 * Builds the game's short texts from localized terms, adding numbers or cutting a term where
 * needed.
 */
#include "core/chage_and_localiz.hpp"

#include <fmt/format.h>

#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"

namespace hw {

std::string ChageAndLocaliz::getLangage(std::string_view Key) {
    return term(Key);
}

std::string ChageAndLocaliz::getJob(int job) {
    return job >= 1 && job <= 4 ? term("J" + std::to_string(job)) : std::string();
}

std::string ChageAndLocaliz::levelRequirement(int level) {
    // The pieces are joined without separators, so any spacing must come from the terms.
    return term("UP_LEVEL") + term("REQUEST_LEVEL") + std::to_string(level);
}

std::string ChageAndLocaliz::counted(int amount) {
    // The term is itself the format string, known only at run time; a malformed one makes fmt
    // throw.
    return fmt::format(fmt::runtime(term("EA_EA")), formatThousands(amount));
}

std::string ChageAndLocaliz::shortName(std::string_view Key) {
    const std::string& text = term(Key);
    // Without a "/" find gives npos, and the whole term is returned.
    return text.substr(0, text.find('/'));
}

}  // namespace hw
