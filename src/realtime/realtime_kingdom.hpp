#pragma once

#include "realtime/channel_controller.hpp"

namespace hw {

/// Keeps a town channel in step. It lives and ends with the town's scene.
class RealtimeKingdom : public ChannelController {
public:
    void awake() override { borrowLinks(); }
    void onDestroy() override { removeAllUsers(); }
};

}  // namespace hw
