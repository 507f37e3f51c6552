#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// The Wave's view does not follow the automatic hero. This shows on which side the hero has left it.
class HeroPointer : public Component {
public:
    Ref<Object> left, right;

    void describe(Fields& fields) override;
    void lateUpdate() override;
};

}  // namespace hw
