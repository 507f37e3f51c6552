#pragma once

#include <map>

#include "platform/ui/pointer_handlers.hpp"

namespace hw {

class Interface;

/// Turns the movements of pointers into events for the widgets under them. Positions are in units.
class PointerRouter {
public:
    explicit PointerRouter(Interface& interface) : interface_(interface) {}

    void move(int pointer, Vec2 position);
    void press(int pointer, Vec2 position);
    void release(int pointer);
    /// The pointer is gone; whatever it held is let go without a click.
    void remove(int pointer);
    void turnWheel(int pointer, float steps);
    /// Widgets come and go under a pointer that stands still.
    void refreshHovers();
    /// What the pointer is over.
    Ref<Object> hit(int pointer) const;

private:
    struct Track {
        PointerEvent event;
        Ref<Object> hit;
        List<Ref<Object>> hovered;
        Ref<Object> pressed;
        Ref<Object> draggable;
    };

    void hover(Track& track, Ref<Object> hit);
    void drag(Track& track);
    void letGo(Track& track, bool completes);

    Interface& interface_;
    std::map<int, Track> tracks_;
};

}  // namespace hw
