#include "support/world_test.hpp"

#include "platform/base/data_files.hpp"
#include "platform/scene/time.hpp"

namespace hw {

ErrorWatch::ErrorWatch()
    : listener_([this](Log::Level level, std::string_view message) {
          constexpr std::size_t kMostKept = 4000;
          if (level == Log::Level::Error && errors_.size() < kMostKept) errors_.append(message).append("\n");
      }) {
    Log::setPrintedLevel(Log::Level::Warning);
}

ErrorWatch::~ErrorWatch() {
    EXPECT_EQ(errors_, "") << "errors were logged";
}

void runFrames(int count) {
    for (int i = 0; i < count; ++i) world().step();
}

void runSeconds(float duration) {
    runFrames(roundToInt(duration * static_cast<float>(Time::frameRate())));
}

bool runUntil(const std::function<bool()>& condition, float limitSeconds) {
    const double end = Time::unscaledTime() + limitSeconds;
    while (!condition()) {
        if (Time::unscaledTime() >= end) return false;
        world().step();
    }
    return true;
}

Ref<Object> buildObject(std::string json, Ref<Object> parent) {
    static int count = 0;
    const std::string name = fmt::format("test/object{}", ++count);
    DataFiles::provide(name, std::move(json));
    return instantiate(loadTemplate(name), parent);
}

WorldTest::~WorldTest() {
    DataFiles::forgetProvided();
}

}  // namespace hw
