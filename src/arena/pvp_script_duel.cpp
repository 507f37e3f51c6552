#include "arena/pvp_script.hpp"

namespace hw {

void PVPSCRIPT::PVP_INIT(const HandArenaInfo&) {}  // TODO(#17)

}  // namespace hw
