#include "platform/scene/ref.hpp"

#include <deque>

#include "platform/scene/guard.hpp"

namespace hw {
namespace {

/// The generation counters. They are reused but never freed, so an old Ref can always read its own.
struct Cells {
    std::deque<std::uint32_t> all;
    std::vector<std::uint32_t*> unused;
};

Cells& cells() {
    static Cells& instance = *new Cells;
    return instance;
}

}  // namespace

Tracked::Tracked() {
    if (cells().unused.empty()) cells().unused.push_back(&cells().all.emplace_back(0));
    cell_ = cells().unused.back();
    cells().unused.pop_back();
}

Tracked::~Tracked() {
    ++*cell_;
    cells().unused.push_back(cell_);
}

void throwEmptyRef(const std::type_info& pointerType) {
    throw std::logic_error("an empty " + readableName(pointerType) + " was used");
}

}  // namespace hw
