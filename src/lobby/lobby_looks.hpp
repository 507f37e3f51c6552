#pragma once

#include <string>
#include <string_view>

#include "platform/base/math.hpp"

// Colours and two-part texts that the lobby's widgets share.
namespace hw {

struct UIItemInfo;
struct RequestSouce;

inline const Color kLit{1, 1, 1, 1};
/// For what is not owned, not reached or set aside.
inline const Color kDimmed{0.58f, 0.58f, 0.58f, 1};
inline const Color kEmptySlot{1, 1, 1, 0.3f};

struct TwoParts {
    std::string first, second;
};
/// "name/description"; the second part is empty when there is no "/".
TwoParts splitInTwo(std::string_view text);

/// A stat's figure with no more than two decimals.
std::string statFigure(float value);
/// "value(the relics' share)".
std::string withRelics(const std::string& value, float relics);
/// "221.50(1.10)": mana has fractions, so it and its relics' share read with two decimals, as the figures beside it.
std::string manaWithRelics(float mana, float relics);

/// "name(+reinforcement)".
std::string titleOf(const UIItemInfo& item);
/// Every cost reads "<the material's name> : <the count>", the count with its thousands separated.
std::string costText(const RequestSouce& cost, int entry);

}  // namespace hw
