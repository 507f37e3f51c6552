#include "lobby/refusals.hpp"

#include "core/chage_and_localiz.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/ui/interface.hpp"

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

}  // namespace hw
