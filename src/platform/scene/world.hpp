#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/random.hpp"
#include "platform/scene/ref.hpp"

namespace hw {

/// The steps of a frame, in order.
enum class Phase {
    Input,
    Services,  ///< queued answers, pushes and packets
    Loading,   ///< scenes arrive and leave
    Starts,
    FixedSteps,
    Updates,
    Routines,
    DelayedCalls,
    Animation,
    Agents,
    Particles,
    Contacts,
    LateUpdates,
    Destruction,
};

/// A service of which each world has one, such as physics. It is made on first use and outlives every object.
class System : public Tracked {
public:
    /// Called for every phase of every frame.
    virtual void run(Phase) {}
};

struct WorldOptions {
    std::uint64_t seed = 1;
    /// Seconds since the start. Without it, real time is the sum of the frames.
    std::function<double()> realClock;
    /// 100 ns ticks since 1970 UTC. Without it, the calendar runs with real time from `calendarStartSeconds`,
    /// and a tick further on every read.
    std::function<std::int64_t()> calendarClock;
    std::int64_t calendarStartSeconds = 1'767'600'000;
    int utcOffsetSeconds = 0;
};

/// Everything that runs: the scenes, the systems, time and the random source. One exists at a time.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Runs one frame.
    void step();

    template <class T>
    T& system() {
        if (T* found = findSystem<T>()) return *found;
        if constexpr (std::is_default_constructible_v<T>) {
            return install<T>();
        } else {
            throwEmptyRef(typeid(Ref<T>));
        }
    }
    /// Null if it has not been made.
    template <class T>
    T* findSystem() const {
        const std::size_t id = systemId<T>();
        return id < byId_.size() ? static_cast<T*>(byId_[id]) : nullptr;
    }
    /// Makes a system that needs arguments, or puts an `Actual` in the place of the interface T.
    template <class T, class Actual = T, class... Args>
    Actual& install(Args&&... args) {
        return static_cast<Actual&>(adopt(systemId<T>(), new Actual(std::forward<Args>(args)...)));
    }

    /// Tells every active component, once; the main loop ends when it sees `quitting`.
    void quit();
    bool quitting() const { return quitting_; }
    void setFocus(bool focused);

private:
    static std::size_t nextSystemId();
    template <class T>
    static std::size_t systemId() {
        static const std::size_t id = nextSystemId();
        return id;
    }
    System& adopt(std::size_t id, System* system);

    std::vector<std::unique_ptr<System>> systems_;
    std::vector<System*> byId_;
    bool quitting_ = false;
};

/// The one world that exists.
World& world();
bool worldExists();
/// The random source that the game's rules draw from.
RandomSource& dice();
/// Reseeds `dice` with the low 32 bits of the calendar's ticks.
void reseedFromClock();

}  // namespace hw
