#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// The achievement journal.
class Journal : public Component {
public:
    static inline Ref<Journal> journal;

    void Increment(int Id, int Value);
};

}  // namespace hw
