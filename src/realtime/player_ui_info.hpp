#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class Image;
class Rect;
class Text;

/// One member's place in the party HUD, on its panel.
class PlayerUIInfo : public Component {
public:
    static constexpr int kFree = -1;

    void describe(Fields& fields) override;

    void show(int peer, const std::string& name, const std::string& jobSprite);
    void showHealth(float share);
    /// Nothing comes from the member, or nothing comes at all: its health is not known.
    void showSilent(bool silent);
    void clear();

    int PeerId = kFree;
    Ref<Object> This;
    Ref<Image> HPBar, Avarta;
    Ref<Rect> MyPoint;  ///< its marker on the minimap
    Ref<Text> Name;
    Ref<Text> Level;  ///< shows the percentage of HP

private:
    float share_ = 1;
    bool silent_ = false;
};

}  // namespace hw
