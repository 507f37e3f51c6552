#pragma once

#include "platform/base/json.hpp"

namespace hw {

/// Puts the variables' values in place of "$name" and "${name}", in texts and keys. A text that is one
/// variable takes its value whole, whatever its kind. Unknown variables stay, for a loop further in.
void substitute(Json& value, const Json& variables);

/// Turns each text such as "=40*2+10" (+ - * / % and brackets; "//" divides to a whole number) into its number.
/// Throws DataError for a bad sum, and if `isFinal` for a variable that is left.
void evaluateSums(Json& value, bool isFinal);

}  // namespace hw
