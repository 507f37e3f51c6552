/*
 * Steps the current world by frames, seconds or a condition, builds objects from inline JSON, and
 * turns logged errors and undeclared refusals into test failures. The watch listens from its
 * construction and judges in its destructor, after the test body is done.
 */
#include "support/world_test.hpp"

#include <algorithm>

#include "platform/base/data_files.hpp"
#include "platform/scene/time.hpp"

namespace hw {

namespace {

// Checked before a message is appended, so the text may pass this by one message, and a flood of
// errors stays readable.
constexpr std::size_t kMostKept = 4000;

}  // namespace

ErrorWatch::ErrorWatch()
    : listener_([this](Log::Level level, std::string_view message) {
          if (level == Log::Level::Error && errors_.size() < kMostKept) errors_.append(message).append("\n");
      }),
      refusalListener_([this](const BackendRefusal& refusal) {
          const std::scoped_lock lock(mutex_);
          const bool expected = std::ranges::any_of(allowed_, [&](const Allowed& allowed) {
              return (allowed.request.empty() || allowed.request == refusal.request) &&
                     refusal.errors.find(allowed.words) != std::string::npos;
          });
          if (!expected && refusals_.size() < kMostKept)
              refusals_.append(refusal.request).append(" ").append(refusal.errors).append("\n");
      }) {
    Log::setPrintedLevel(Log::Level::Warning);
}

ErrorWatch::~ErrorWatch() {
    EXPECT_EQ(errors_, "") << "errors were logged";
    // takeRefusals locks the mutex itself, so it must not be held here.
    EXPECT_EQ(takeRefusals(), "") << "the backend refused what the test did not expect";
}

void ErrorWatch::allowRefusal(std::string request, std::string words) {
    const std::scoped_lock lock(mutex_);
    allowed_.push_back({std::move(request), std::move(words)});
}

std::string ErrorWatch::takeRefusals() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(refusals_, {});
}

void runFrames(int count) {
    for (int i = 0; i < count; ++i) world().step();
}

void runSeconds(float duration) {
    runFrames(roundToInt(duration * static_cast<float>(Time::frameRate())));
}

// The condition is tested before the first frame and once more after the last, so a limit of zero
// still gives it one chance.
bool runUntil(const std::function<bool()>& condition, float limitSeconds) {
    const double end = Time::unscaledTime() + limitSeconds;
    while (!condition()) {
        if (Time::unscaledTime() >= end) return false;
        world().step();
    }
    return true;
}

Ref<Object> buildObject(std::string json, Ref<Object> parent) {
    // A fresh name for each call keeps one provided template from replacing another within a test.
    static int count = 0;
    const std::string name = fmt::format("test/object{}", ++count);
    DataFiles::provide(name, std::move(json));
    return instantiate(loadTemplate(name), parent);
}

// The members go after this body, the world first and the watch last, so errors logged while the
// world is torn down still count.
WorldTest::~WorldTest() {
    DataFiles::forgetProvided();
}

}  // namespace hw
