/*
 * Turns queued window events into one steady picture of pointers and keys per frame. push() only
 * queues; run() clears what belonged to the last frame, takes the whole queue and applies it in
 * order, so the state changes only there, apart from consumeKey(). Pointers that left stay listed
 * for the frame in which they did so, and are dropped at the start of the next.
 */
#include "platform/input/input.hpp"

#include "platform/storage/storage.hpp"

namespace hw {

using Kind = InputEvent::Kind;

void Input::releaseAll() {
    // The releases are queued behind earlier events, so held_ and pointers_ do not change while
    // they are being walked.
    for (const std::string& key : held_) push({.kind = Kind::KeyUp, .text = key});
    for (const Pointer& pointer : pointers_) push({Kind::Leave, pointer.id, pointer.position});
}

void Input::run(Phase phase) {
    if (phase != Phase::Input) return;
    // Must come before the erasure below, which may remove the pointer whose position is to be
    // remembered.
    resting_.position = primary().position;
    std::erase_if(pointers_, [](const Pointer& pointer) { return pointer.left; });
    // Only id, position and held outlast a frame; delta, pressed and released start afresh.
    for (Pointer& pointer : pointers_) pointer = {.id = pointer.id, .position = pointer.position, .held = pointer.held};
    pressed_.clear();
    wheel_ = 0;
    events_ = std::exchange(queue_, {});
    for (const InputEvent& event : events_) apply(event);
}

void Input::apply(const InputEvent& event) {
    switch (event.kind) {
        case Kind::Move: movePointer(event); break;
        case Kind::Press: {
            Pointer& pointer = movePointer(event);
            pointer.held = pointer.pressed = true;
            break;
        }
        case Kind::Release:
        case Kind::Leave: {
            Pointer& pointer = movePointer(event);
            // Set only if the pointer was down, so a mouse that leaves without its button held
            // counts as no release.
            pointer.released |= std::exchange(pointer.held, false);
            pointer.left = event.kind == Kind::Leave || pointer.id != kMouse;
            break;
        }
        case Kind::Wheel: wheel_ += event.position.y; break;
        case Kind::KeyDown:
            // A repeated KeyDown finds the key already in held_ and is no new press. A key that
            // goes down and up within one frame stays in pressed_.
            if (held_.insert(event.text).second) pressed_.insert(event.text);
            break;
        case Kind::KeyUp: held_.erase(event.text); break;
        case Kind::Text:
        case Kind::Composition: break;
    }
}

Pointer& Input::movePointer(const InputEvent& event) {
    const auto known = std::ranges::find(pointers_, event.pointer, &Pointer::id);
    // A new pointer starts where its event is, with no delta, so a finger coming down causes no
    // jump.
    if (known == pointers_.end()) return pointers_.emplace_back(event.pointer, event.position);
    known->left = false;
    // Leaving keeps the last known position, whatever the event carries.
    if (event.kind == Kind::Leave) return *known;
    known->delta += event.position - known->position;
    known->position = event.position;
    return *known;
}

const Pointer& Input::primary() const {
    const auto active = std::ranges::find_if(pointers_, [](const Pointer& p) { return p.held || p.released; });
    // The reference is good only until the pointers next change.
    if (active != pointers_.end()) return *active;
    return pointers_.empty() ? resting_ : pointers_.front();
}

std::vector<Pointer> Input::touches() const {
    std::vector<Pointer> fingers = pointers_;
    std::erase_if(fingers, [](const Pointer& pointer) { return pointer.id == kMouse; });
    return fingers;
}

const std::vector<std::string>& Input::keysOf(const std::string& control) const {
    static const std::vector<std::string> kBack{"Escape"}, kNone;
    if (control == "back") return kBack;
    const auto& bindings = world().system<Storage>().settings.keys;
    const auto found = bindings.find(control);
    // An unknown control has no keys, so controlHeld() is false for it.
    return found != bindings.end() ? found->second : kNone;
}

bool Input::controlHeld(const std::string& control) const {
    return !isTyping && std::ranges::any_of(keysOf(control), [&](const std::string& key) { return keyHeld(key); });
}

}  // namespace hw
