#pragma once

#include <memory>

#include "platform/scene/component.hpp"

namespace hw {

class ScrollList;
class Text;

/// While enabled, puts a button on the screen that opens the latest lines of the log.
class DebugConsole : public Component {
public:
    DebugConsole();
    ~DebugConsole() override;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    struct Lines;

    std::unique_ptr<Lines> lines_;
    Ref<Object> view_;
    Ref<ScrollList> list_;
    Ref<Text> text_;
};

}  // namespace hw
