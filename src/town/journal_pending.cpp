#include "town/journal.hpp"

namespace hw {

// TODO(#14)
void Journal::Increment(int, int) {}

}  // namespace hw
