#pragma once

#include "core/content.hpp"
#include "platform/scene/component.hpp"

namespace hw {

/// Shows a part of the HUD only in some contents. It sits on the part's parent, or any object that stays active.
class ContentFilter : public Component {
public:
    List<Content> contents;
    Ref<Object> shows;

    void describe(Fields& fields) override;
    void lateUpdate() override;
};

}  // namespace hw
