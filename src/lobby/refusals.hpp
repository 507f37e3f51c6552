#pragma once

#include <string>
#include <string_view>

namespace hw {

class Button;
class Text;

// Every action that the game can turn down for a reason it knows beforehand has one function that says why not, in
// the player's words, and is empty when the action would go ahead. Its control is drawn from it (`showReadiness`),
// and its press asks it again (`refuses`), so that what the button shows and what the press does never part.

/// The term of the toast for a spell or trait that is already in a slot.
inline constexpr std::string_view kAlreadyPlaced = "이미 지정한곳 공간이있습니다.";

/// For the press: true when `why` is not empty, which is then told as a toast and noted as a refusal.
bool refuses(const std::string& why);

/// Why a loadout cannot be changed now: the text of `elsewhere` away from the Wave content, of `inWave` while a wave
/// runs; empty in the Wave content while no wave runs. The defaults are short enough for a button's label.
std::string whyNotAtRest(std::string_view elsewhere = "Lobby.AtHomeOnly",
                         std::string_view inWave = "Lobby.BetweenWaves");
/// Which level is needed, while the hero is below `level`.
std::string whyNotLevel(int level);

/// Lights `button` under its `readyTerm` when `why` is empty; otherwise greys it, and its label says why.
void showReadiness(Button& button, std::string_view readyTerm, const std::string& why);
/// Lights `button` when `why` is empty; otherwise greys it, its label unchanged, and `reason` just under it says why.
void showReadiness(Button& button, const std::string& why, Text& reason);

}  // namespace hw
