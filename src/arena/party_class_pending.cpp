#include "arena/party_class.hpp"

namespace hw {

HW_COMPONENT(PartyClass);

// TODO(#17)
void PartyClass::ConfirmLevel(int) {}

}  // namespace hw
