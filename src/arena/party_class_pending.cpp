#include "arena/party_class.hpp"

namespace hw {

// TODO(#17)
void PartyClass::ConfirmLevel(int) {}

}  // namespace hw
