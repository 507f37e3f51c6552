#pragma once

#include "units/agent_unit.hpp"

namespace hw {

class AllyWave : public AgentUnit {};  // TODO(#11)

}  // namespace hw
