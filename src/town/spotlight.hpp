#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// Keeps its widget around another one, wherever layout puts that, and a caption beside it.
/// Its object needs a Group, through which it fades out while the target is hidden.
class Spotlight : public Component {
public:
    void describe(Fields& fields) override;
    void lateUpdate() override;

    Ref<Object> target;
    Ref<Object> caption;            ///< optional
    Ref<Object> hand, destination;  ///< with a destination, the hand shows a drag to it over and over
    List<Ref<Object>> spares;       ///< what the caption keeps off as it keeps off titles, such as a reward to claim
};

}  // namespace hw
