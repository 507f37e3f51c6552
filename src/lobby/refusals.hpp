#pragma once

#include <string>
#include <string_view>

namespace hw {

class Button;

/// The term of the toast for a spell or trait that is already in a slot.
inline constexpr std::string_view kAlreadyPlaced = "이미 지정한곳 공간이있습니다.";

/// True in the Wave content while no wave runs. Otherwise it says why not, with `elsewhereTerm` for another content.
bool confirmAtRest(std::string_view elsewhereTerm);
/// True when the hero has the level; otherwise it says which one is needed.
bool confirmLevel(int level);

/// Why a loadout cannot be changed now, as a button's label says it; empty in the Wave content while no wave runs.
std::string whyNotAtRest();
/// Lights `button` under its `readyTerm` when `why` is empty; otherwise greys it, and its label says why.
void showReadiness(Button& button, std::string_view readyTerm, const std::string& why);

}  // namespace hw
