#pragma once

#include <memory>

namespace hw {

class World;

/// Makes heard what a world's SoundStage says is sounding. With no sound device it stays silent.
/// Only one may exist at a time.
class AudioOutput {
public:
    AudioOutput();
    ~AudioOutput();

    bool isOpen() const { return players_ != nullptr; }

    /// Call once for each picture.
    void update(World& world);

private:
    struct Players;

    std::unique_ptr<Players> players_;
};

}  // namespace hw
