#include "lobby/refusals.hpp"

#include "core/chage_and_localiz.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/text.hpp"

namespace hw {

bool confirmAtRest(std::string_view elsewhereTerm) {
    const bool elsewhere = hub().CurrentContent != Content::Wave;
    if (!elsewhere && !hub().WavIng) return true;
    hub().refuse(elsewhere ? elsewhereTerm : "CURRENT_WAVE");
    return false;
}

bool confirmLevel(int level) {
    if (hub().playerInfo->Level >= level) return true;
    hub().ARAM(ChageAndLocaliz::levelRequirement(level));
    world().system<Interface>().noteRefusal(ChageAndLocaliz::levelRequirement(level));
    return false;
}

std::string whyNotAtRest() {
    if (hub().CurrentContent != Content::Wave) return term("Lobby.AtHomeOnly");
    if (hub().WavIng) return term("Lobby.BetweenWaves");
    return {};
}

void showReadiness(Button& button, std::string_view readyTerm, const std::string& why) {
    button.interactable = why.empty();
    Text& label = *button.object().findDescendant("Label")->get<Text>();
    if (why.empty()) {
        label.setTerm(std::string(readyTerm));
    } else {
        label.setText(why);
    }
}

}  // namespace hw
