#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// Drives the town.
class StoryScene : public Component {
public:
    static inline Ref<StoryScene> stroty;
};

}  // namespace hw
