#pragma once

#include "core/content.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class Image;

/// Gives the image of its object another sprite or colour in one content, where that widget stands for something else.
class ContentStyle : public Component {
public:
    Content content = Content::Wave;
    std::string sprite;  ///< empty keeps the image's own
    std::string color;   ///< of the theme; empty keeps the image's own

    void describe(Fields& fields) override;
    void awake() override;
    void lateUpdate() override;

private:
    Ref<Image> image_;
    std::string ownSprite_;
    Color ownColor_;
};

}  // namespace hw
