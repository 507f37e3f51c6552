/*
 * Keeps one track per pointer with what it is over, what it pressed and what it could drag, and
 * sends events as these change. move does the groundwork: it updates the position, then the hit
 * and the hovers, then any drag. press calls it first, so that it chooses its targets from a fresh
 * hit. Both release and remove end a press through letGo, but only release can bring a click or a
 * drop.
 */
#include "platform/ui/pointer_router.hpp"

#include "platform/scene/guard.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/interface.hpp"

namespace hw {
namespace {

constexpr float kDragThreshold = 8;

template <class Handler>
List<Ref<Handler>> enabledHandlers(const Ref<Object>& object) {
    // Disabled handlers do not count, so nearest passes over an object that has no others and goes
    // on to its parent.
    if (!object || !object->has<Handler>()) return {};
    List<Ref<Handler>> handlers = object->getAll<Handler>();
    handlers.removeIf([](const Ref<Handler>& handler) { return !handler.template as<Component>()->enabled(); });
    return handlers;
}

/// The object, or the nearest above it, that handles this kind of event.
template <class Handler>
Ref<Object> nearest(Ref<Object> object) {
    while (object && enabledHandlers<Handler>(object).empty()) object = object->parent();
    return object;
}

/// What was pressed or entered hears of the end even if it has been hidden since.
template <class Handler, class Parameter, class Value>
void send(Ref<Object> object, void (Handler::*method)(Parameter), Value value) {
    // A null object gives an empty list, so callers need not check. The list is complete before
    // the first handler runs, so a component added by one of them does not hear this event.
    for (const Ref<Handler>& handler : enabledHandlers<Handler>(object))
        guarded("a pointer event", handler.template as<Component>().get(), [&] { (*handler.*method)(value); });
}

}  // namespace

void PointerRouter::move(int pointer, Vec2 position) {
    const auto [entry, isNew] = tracks_.try_emplace(pointer);
    Track& track = entry->second;
    track.event.pointer = pointer;
    // A new pointer has no earlier position; its delta would otherwise be a jump from the origin.
    track.event.delta = isNew ? Vec2{0} : position - track.event.position;
    track.event.position = position;
    track.event.screenPosition = position * interface_.pixelsPerUnit();
    hover(track, interface_.hitTest(position));
    if (track.event.delta != Vec2{0}) drag(track);
}

void PointerRouter::hover(Track& track, Ref<Object> hit) {
    track.hit = hit;
    List<Ref<Object>> hovered;
    // Hovering ancestors are listed too, so going from one button to another in the same hovering
    // panel does not leave the panel.
    for (Ref<Object> object = nearest<HoverHandler>(hit); object; object = nearest<HoverHandler>(object->parent()))
        hovered.push_back(object);
    const List<Ref<Object>> before = std::exchange(track.hovered, hovered);
    for (const Ref<Object>& object : before)
        if (!hovered.contains(object)) send(object, &HoverHandler::onPointerExit, track.event);
    for (const Ref<Object>& object : hovered)
        if (!before.contains(object)) send(object, &HoverHandler::onPointerEnter, track.event);
}

void PointerRouter::drag(Track& track) {
    if (!track.draggable || !track.draggable->activeInTree()) return;
    if (!track.event.dragged) {
        // Measured from the press rather than the last event, so that slow drags count as well.
        // From {100, 100}, a move to {105, 105} is about 7.1 and waits, while {106, 106} is about
        // 8.5 and begins the drag.
        if (distance(track.event.position, track.event.pressPosition) < kDragThreshold) return;
        track.event.dragged = track.draggable;
        // A button inside a dragged list is let go here, and with pressed emptied it gets no click
        // at the release. An object that is both keeps its press until letGo.
        if (track.pressed != track.draggable)
            send(std::exchange(track.pressed, {}), &PressHandler::onPointerUp, track.event);
        send(track.draggable, &DragHandler::onBeginDrag, track.event);
    }
    send(track.draggable, &DragHandler::onDrag, track.event);
}

void PointerRouter::press(int pointer, Vec2 position) {
    move(pointer, position);
    Track& track = tracks_[pointer];
    // A press that was still held ends first, without a click or drop. This must come before the
    // new targets are set, because letGo clears them.
    letGo(track, false);
    track.event.pressPosition = position;
    track.pressed = nearest<PressHandler>(track.hit);
    track.draggable = nearest<DragHandler>(track.hit);
    send(track.pressed, &PressHandler::onPointerDown, track.event);
}

void PointerRouter::letGo(Track& track, bool completes) {
    // Emptied before the handlers run, so that a call leading back here does not release it twice.
    const Ref<Object> pressed = std::exchange(track.pressed, {});
    send(pressed, &PressHandler::onPointerUp, track.event);
    if (track.event.dragged) {
        // The drop precedes the end of the drag, and event.dragged is cleared only after both,
        // since their handlers receive it in the event.
        if (completes) send(nearest<DropHandler>(track.hit), &DropHandler::onDrop, track.event);
        send(track.event.dragged, &DragHandler::onEndDrag, track.event);
    } else if (completes && pressed && pressed->activeInTree() && nearest<PressHandler>(track.hit) == pressed) {
        // A click needs a press without a drag, on an object that is still active and still the
        // nearest press handler under the pointer.
        send(pressed, &PressHandler::onPointerClick, track.event);
    }
    track.draggable = track.event.dragged = {};
}

void PointerRouter::release(int pointer) {
    if (const auto track = tracks_.find(pointer); track != tracks_.end()) letGo(track->second, true);
}

void PointerRouter::remove(int pointer) {
    const auto track = tracks_.find(pointer);
    if (track == tracks_.end()) return;
    letGo(track->second, false);
    // With nothing hit, all that was entered hears its exit before the track is erased.
    hover(track->second, {});
    tracks_.erase(track);
}

void PointerRouter::turnWheel(int pointer, float steps) {
    // Uses the hit of the last move or refresh; for an unknown pointer nothing is sent.
    send(nearest<WheelHandler>(hit(pointer)), &WheelHandler::onWheel, steps);
}

void PointerRouter::refreshHovers() {
    for (auto& [pointer, track] : tracks_) hover(track, interface_.hitTest(track.event.position));
}

Ref<Object> PointerRouter::hit(int pointer) const {
    const auto track = tracks_.find(pointer);
    return track != tracks_.end() ? track->second.hit : Ref<Object>();
}

}  // namespace hw
