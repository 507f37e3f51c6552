#pragma once

#include "platform/scene/event.hpp"
#include "platform/scene/world.hpp"

namespace hw {

/// The base of a device service: it never answers inside a call, but in order in the next frame.
class QueuedService : public System {
public:
    void run(Phase phase) override {
        if (phase != Phase::Services) return;
        for (const std::function<void()>& answer : std::exchange(answers_, {})) answer();
    }

    void answerLater(std::function<void()> answer) { answers_.push_back(std::move(answer)); }

private:
    std::vector<std::function<void()>> answers_;
};

}  // namespace hw
