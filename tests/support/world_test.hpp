#pragma once

#include <gtest/gtest.h>

#include "platform/base/log.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/world.hpp"

namespace hw {

/// Collects logged errors; any that the test has not taken fail it.
class ErrorWatch {
public:
    ErrorWatch();
    ~ErrorWatch();

    /// The errors so far, one on each line, for a test that expects some.
    std::string take() { return std::exchange(errors_, {}); }

private:
    std::string errors_;
    Log::Listener listener_;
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
