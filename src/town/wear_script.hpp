#pragma once

#include "platform/models/texture.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/record.hpp"

namespace hw {

/// The starter clothes of one job.
struct WEARITEM {
    TexturePtr FirstPants, FirstTorso, FirstGlove, FirstShose;
    HW_RECORD(WEARITEM, FirstPants, FirstTorso, FirstGlove, FirstShose);
};

/// Holds the starter clothes, by job minus one.
class WearScript : public Component {
public:
    static inline Ref<WearScript> wearScript;

    void describe(Fields& fields) override;
    void awake() override { wearScript = this; }

    List<WEARITEM> wEARITEMs;   ///< for males
    List<WEARITEM> wEARITEfMs;  ///< for females
};

}  // namespace hw
