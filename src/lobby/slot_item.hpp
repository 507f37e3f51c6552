#pragma once

#include "platform/scene/component.hpp"

namespace hw {

struct UIItemInfo;

/// One slot of the equipment, the inventory or the materials.
class SlotItem : public Component {
public:
    std::shared_ptr<UIItemInfo> uIItemInfo;
};

}  // namespace hw
