#include "lobby/refusals.hpp"

#include "core/chage_and_localiz.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"

namespace hw {

bool confirmAtRest(std::string_view elsewhereTerm) {
    const bool elsewhere = hub().CurrentContent != Content::Wave;
    if (!elsewhere && !hub().WavIng) return true;
    hub().toast(elsewhere ? elsewhereTerm : "CURRENT_WAVE");
    return false;
}

bool confirmLevel(int level) {
    if (hub().playerInfo->Level >= level) return true;
    hub().ARAM(ChageAndLocaliz::levelRequirement(level));
    return false;
}

}  // namespace hw
