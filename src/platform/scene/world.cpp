/*
 * Runs the one live world: the constructor registers it and installs the first systems, `step`
 * takes the systems through the phases, and the destructor removes them, newest first. `systems_`
 * owns them and gives the running order, while `byId_` finds them by type.
 */
#include "platform/scene/world.hpp"

#include "platform/scene/clock.hpp"
#include "platform/scene/lifecycle.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"

namespace hw {
namespace {

World* current = nullptr;

struct Dice : System {
    RandomSource source;
};

template <class Action>
void tellActiveComponents(std::string_view during, Action action) {
    for (const Object* root : scenes().roots()) {
        for (const Ref<Component>& component : root->getAllInChildren<Component>()) {
            if (component->object().activeInTree()) guarded(during, component.get(), [&] { action(*component); });
        }
    }
}

}  // namespace

World::World(WorldOptions options) {
    if (current) throw std::logic_error("only one world may exist at a time");
    current = this;
    install<Dice>().source.reseed(options.seed);
    install<Clock>(std::move(options));
    install<Lifecycle>();
    install<Scenes>();
}

World::~World() {
    // Objects go first, while the systems that their handlers may call still exist.
    system<Scenes>().destroyAll();
    while (!systems_.empty()) {
        const std::unique_ptr<System> last = std::move(systems_.back());
        systems_.pop_back();
        // The lookup is cleared before `last` is deleted at the end of the loop body, so
        // `findSystem` gives null during that destructor.
        std::ranges::replace(byId_, last.get(), nullptr);
    }
    current = nullptr;
}

void World::step() {
    system<Clock>().beginFrame();
    for (int phase = 0; phase <= static_cast<int>(Phase::Destruction); ++phase) {
        // Counted by index with the size read anew, because a system may install another while it
        // runs; the newcomer, added at the end, still gets this phase.
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            guarded("a frame", nullptr, [&] { systems_[i]->run(static_cast<Phase>(phase)); });
        }
    }
}

void World::quit() {
    // The flag is set before anyone is told, so a `quit` from inside an `onQuit` handler returns
    // at once.
    if (std::exchange(quitting_, true)) return;
    tellActiveComponents("onQuit", [](Component& component) { component.onQuit(); });
}

void World::setFocus(bool focused) {
    tellActiveComponents("onFocus", [focused](Component& component) { component.onFocus(focused); });
}

std::size_t World::nextSystemId() {
    static std::size_t next = 0;
    return next++;
}

System& World::adopt(std::size_t id, System* system) {
    systems_.emplace_back(system);
    // Ids are shared by all worlds of the process, so gaps can occur: id 5 in a table of 3 grows
    // it to 6, and the null entries 3 and 4 mean "not made".
    if (id >= byId_.size()) byId_.resize(id + 1);
    byId_[id] = system;
    return *system;
}

World& world() {
    if (!current) throw std::logic_error("there is no world");
    return *current;
}

bool worldExists() {
    return current != nullptr;
}
RandomSource& dice() {
    return world().system<Dice>().source;
}
void reseedFromClock() {
    dice().reseed(static_cast<std::uint32_t>(Time::nowTicks()));
}

}  // namespace hw
