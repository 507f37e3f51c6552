#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class Image;

/// A picture, or a model, that turns for as long as it lives.
class rotatetotate : public Component {
public:
    float rotateSpeed = 200;  ///< degrees a second
    Vec3 axis = kForward;

    void describe(Fields& fields) override;
    void update() override;
};

/// A bar of tabs, each with a page.
class UITab_E : public Component {
public:
    List<Ref<Object>> SpellPage;
    List<Ref<Image>> SpellPageButton;
    std::string SelectImage, NonSelectImage;

    void describe(Fields& fields) override;
    /// A number without a page hides them all.
    void SelectPage(int page);
};

/// The pages of the help, one at a time.
class HelpBook : public Component {
public:
    List<Ref<Object>> Page;

    void describe(Fields& fields) override;
    void ShowPage(int page);
    void HidePage();
};

/// On the opening box: receives the end of its animation.
class RandomBox : public Component {
public:
    void describe(Fields& fields) override;
    void RandomBoxs();
};

}  // namespace hw
