/*
 * Settles by one convention, an empty string for yes, whether a lobby action may go ahead. The
 * reasons are worked out from the hub's state at the moment of the call, so a string that is kept
 * for later can be out of date.
 */
#include "lobby/refusals.hpp"

#include "core/chage_and_localiz.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace hw {

bool refuses(const std::string& why) {
    if (why.empty()) return false;
    hub().refuseSaying(why);
    return true;
}

std::string whyNotAtRest(std::string_view elsewhere, std::string_view inWave) {
    // The content is tested first, so away from the Wave content `elsewhere` is the answer even
    // while WavIng is set.
    if (hub().CurrentContent != Content::Wave) return term(elsewhere);
    if (hub().WavIng) return term(inWave);
    return {};
}

std::string whyNotLevel(int level) {
    // Reaching the level exactly is enough: level 10 passes a requirement of 10, and level 9 gets
    // the text.
    return hub().playerInfo->Level >= level ? std::string() : ChageAndLocaliz::levelRequirement(level);
}

void showReadiness(Button& button, std::string_view readyTerm, const std::string& why) {
    button.interactable = why.empty();
    // The button must have a descendant named Label with a Text on it.
    Text& label = *button.object().findDescendant("Label")->get<Text>();
    if (why.empty()) {
        label.setTerm(std::string(readyTerm));
    } else {
        label.setText(why);
    }
}

void showReadiness(Button& button, const std::string& why, Text& reason) {
    button.interactable = why.empty();
    reason.setText(why);
    reason.object().setActive(!why.empty());
}

}  // namespace hw
