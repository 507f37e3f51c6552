/*
 * Holds the last hundred log messages while the component is enabled and shows them as one
 * coloured text. A listener fills the queue on whichever thread logs, and update() turns it into
 * text for the widget under the same mutex. onEnable() must come before update(), as it makes the
 * queue and finds the widgets.
 */
#include "platform/ui/debug_console.hpp"

#include <deque>
#include <mutex>

#include "platform/base/log.hpp"
#include "platform/text/strings.hpp"
#include "platform/text/unicode.hpp"
#include "platform/ui/scroll_list.hpp"
#include "platform/ui/text.hpp"

namespace hw {

HW_COMPONENT(DebugConsole);

/// The latest lines, coloured by level. Any thread may log.
struct DebugConsole::Lines {
    static constexpr size_t kKept = 100;
    static constexpr int kLongest = 400;

    void add(Log::Level level, std::string_view message) {
        const char* color = level == Log::Level::Error ? "bad" : level == Log::Level::Warning ? "gold" : "text";
        const std::lock_guard lock(mutex);
        // Cut first and escaped after, so the cut never falls inside an escape or the colour tag.
        latest.push_back(fmt::format("<color={}>{}</color>", color, escapeTags(utf16Prefix(message, kLongest))));
        if (latest.size() > kKept) latest.pop_front();
        changed = true;
    }

    std::mutex mutex;
    std::deque<std::string> latest;
    bool changed = false;
    // Stays the last member: it is built after the mutex and queue its callback uses, and
    // destroyed before them.
    Log::Listener listener{[this](Log::Level level, std::string_view message) { add(level, message); }};
};

DebugConsole::DebugConsole() = default;
DebugConsole::~DebugConsole() = default;

void DebugConsole::onEnable() {
    lines_ = std::make_unique<Lines>();
    view_ = instantiate(loadTemplate("ui/debug_console"), object());
    list_ = view_->getInChildren<ScrollList>();
    text_ = list_->object().getInChildren<Text>();
}

void DebugConsole::onDisable() {
    lines_.reset();
    destroy(view_);
}

void DebugConsole::update() {
    const std::lock_guard lock(lines_->mutex);
    if (!std::exchange(lines_->changed, false)) return;
    text_->setText(join(lines_->latest, "\n"));
    list_->setScrollPosition(0);
}

}  // namespace hw
