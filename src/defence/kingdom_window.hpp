#pragma once

#include "platform/scene/component.hpp"

// The small components of the kingdom window.
namespace hw {

class Image;
class Text;

/// Opens the window up to date, and without the dialogs that were left open.
class KingdomWindow : public Component {
public:
    void onEnable() override;
};

/// A tower, soldier, boss or part in a building's list.
class KingdomCard : public Component {
public:
    void describe(Fields& fields) override;
    void showLevel(int level, int tier);
    void showLock(std::string requirement);

    Ref<Image> icon;
    Ref<Text> name, status;
    Ref<Object> lock;
    List<Ref<Object>> stars;  ///< one for each tier reached
};

/// Keeps a text at the amount of a currency or material that the player has.
class HeldAmount : public Component {
public:
    void describe(Fields& fields) override;
    void onEnable() override { update(); }
    void update() override;

    std::string id;
    Ref<Text> text;
};

Color costColor(bool affordable);
/// Up to seven significant digits, which hides a float's rounding errors.
std::string formatStat(float value);

/// A term's text that is written "title/description".
struct TitledText {
    std::string title, description;
};
TitledText titledTerm(std::string_view key);

}  // namespace hw
