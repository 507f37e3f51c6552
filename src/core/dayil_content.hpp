#pragma once

#include "platform/scene/record.hpp"

namespace hw {

/// The day's entry tickets; saved with the content data.
struct DayilContent {
    int Hunt = 10;
    int War = 3;   ///< defence arena
    int Hand = 3;  ///< realtime duel
    int Auto = 3;  ///< auto arena
    HW_RECORD(DayilContent, Hunt, War, Hand, Auto);
};

}  // namespace hw
