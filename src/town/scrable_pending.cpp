#include "town/scrable.hpp"

namespace hw {

// TODO(#14)
void Scrable::MovetoPlayer() {}

}  // namespace hw
