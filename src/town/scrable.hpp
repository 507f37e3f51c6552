#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// The ground of the scramble match, to which a portal of the town leads.
class Scrable : public Component {
public:
    void describe(Fields& fields) override;
    void MovetoPlayer();

    List<Ref<Object>> RandomPos;  ///< where the hero may arrive
};

}  // namespace hw
