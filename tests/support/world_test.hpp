#pragma once

#include <gtest/gtest.h>

#include <mutex>

#include "platform/base/log.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/world.hpp"
#include "platform/services/backend_client.hpp"

namespace hw {

/// Collects logged errors and the backend's refusals; an error that the test has not taken, or a refusal that it
/// has not declared, fails it. Refusals are only logged by the game, so without this a test would never see one.
class ErrorWatch {
public:
    ErrorWatch();
    ~ErrorWatch();

    /// The errors so far, one on each line, for a test that expects some.
    std::string take() { return std::exchange(errors_, {}); }

    /// Lets the backend refuse a request, named by its event key or its kind ("joinTeam"), or any request when the
    /// name is empty, with errors that hold `words`, or any errors when they are empty. It holds for the rest of the
    /// test, however often: `errors.allowRefusal({}, "connection")` for a test that takes the server away.
    void allowRefusal(std::string request, std::string words = {});
    /// The unexpected refusals so far, one on each line, for a test that checks them itself.
    std::string takeRefusals();

private:
    struct Allowed {
        std::string request;
        std::string words;
    };

    std::string errors_;
    Log::Listener listener_;
    std::mutex mutex_;  // answers come on the thread of the game that heard them
    std::vector<Allowed> allowed_;
    std::string refusals_;
    RefusalListener refusalListener_;
};

/// Runs frames of the world that exists.
void runFrames(int count = 1);
/// Unscaled seconds.
void runSeconds(float duration);
/// Runs frames until the condition holds, and tells whether it did in time.
bool runUntil(const std::function<bool()>& condition, float limitSeconds = 10);

/// Makes an object from the JSON of a template.
Ref<Object> buildObject(std::string json, Ref<Object> parent = {});

/// A test with an empty world of its own.
class WorldTest : public testing::Test {
protected:
    ~WorldTest() override;

    ErrorWatch errors;

private:
    World world_;
};

}  // namespace hw
