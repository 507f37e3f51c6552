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
    void clear();

    int PeerId = kFree;
    Ref<Object> This;
    Ref<Image> HPBar, Avarta;
    Ref<Rect> MyPoint;  ///< its marker on the minimap
    Ref<Text> Name;
    Ref<Text> Level;  ///< shows the percentage of HP
};

}  // namespace hw
