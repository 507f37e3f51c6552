/*
 * Plays the game by seeded chance: it finds the widgets that a pointer can hit, picks one, pushes
 * input events and steps the world so that they take effect. act() chooses among taps, drags,
 * keys, walks and typing, fight() steers by the nearest enemy, and findWayTo() works through
 * windows until its goal can be clicked. They share one dice, so an added or reordered draw
 * changes what a seed does from there on. Taps and key presses run inside watchRefusals(), which
 * keeps the game's refusals, and deeds go through note() into a short diary.
 */
#include "scenarios/random_player.hpp"

#include "core/gamemanger.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/rect.hpp"
#include "platform/visuals/camera.hpp"
#include "town/spotlight.hpp"
#include "town/tutorial.hpp"

namespace hw {
namespace {

using Kind = InputEvent::Kind;

// Repeats are weights: three of the ten entries are "attack", so it comes up three times in ten.
const List<std::string> kFightKeys{"attack", "attack", "attack", "spell1", "spell2",
                                   "spell3", "spell4", "potion", "combo",  "moveSkill"};
const List<std::string> kOtherKeys{"Escape", "Escape", "Return", "Tab", "Backspace"};
const List<std::string> kDirections{"up", "down", "left", "right"};
const List<std::string> kTexts{
    "",   " ",           "Rowan",      "Ashhold",          "하늘 성",       "HEARTHWALL", "OLDBONES",
    "-1", "99999999999", "a/b:c>d,e|", "<color=gold>{}%s", "'); DROP --\"", "😀",          std::string(300, 'W')};

Interface& interface() {
    return world().system<Interface>();
}

// Takes the point in interface units and sends pixels: at 2 pixels per unit, (100, 50) goes out as
// (200, 100).
void push(Kind kind, Vec2 point, int pointer = kMouse) {
    input().push({kind, pointer, point * interface().pixelsPerUnit()});
}

// A child that is not shown is skipped with all below it. The object passed in is not checked, so
// callers start from a shown root.
void collectTargets(Object& object, List<Ref<Object>>& targets) {
    if (object.has<PointerTarget>()) targets.emplace_back(object);
    for (Object* child : object.childList()) {
        if (Rect::ofShownChild(*child)) collectTargets(*child, targets);
    }
}

/// Empty when there is none, or it is within reach.
List<std::string> keysTowardNearestEnemy() {
    constexpr float kSight = 400, kReach = 4;
    if (!Gamemanger::gamemanger || !Camera::main()) return {};
    Vec3 way{0};
    for (const Enemys_info& enemy : hub().Enemys) {
        if (!enemy.Enemys || !enemy.Enemys->activeInTree()) continue;
        const Vec3 offset = flattened(enemy.Enemys->position() - hub().Player->position());
        // A zero `way` means none found yet, so sight is the limit; later the best so far is. Of
        // enemies at 300, 500 and 120, the first is taken, the second is too far and the third
        // replaces the first.
        if (length(offset) < (way == Vec3(0) ? kSight : length(way))) way = offset;
    }
    const Vec3 right = Camera::main()->transform().right();
    // The second vector is `right` turned a quarter on the ground, which is up on the screen. With
    // right = (1, 0, 0), an offset of (30, 0, -10) becomes (30, -10) and gives "right" and "down".
    const Vec2 onScreen{dot(way, right), dot(way, Vec3(-right.z, 0, right.x))};
    List<std::string> keys;
    if (std::abs(onScreen.x) > kReach) keys.push_back(onScreen.x > 0 ? "right" : "left");
    if (std::abs(onScreen.y) > kReach) keys.push_back(onScreen.y > 0 ? "up" : "down");
    return keys;
}

/// A button that ends the game, such as the Yes of the quit question.
bool quitsTheGame(const Object& target) {
    const Ref<Button> button = target.get<Button>();
    return button && std::ranges::any_of(button->onClick.bindings, [](const Binding& binding) {
               return binding.operation == "QuaitApplication" || binding.operation == "quit";
           });
}

// The dice's upper bound is excluded for whole numbers, so three choices give index 0, 1 or 2. The
// list must not be empty, and the result refers into it.
template <class T>
const T& oneOf(const List<T>& choices, RandomSource& dice) {
    return choices[dice.range(0, choices.count())];
}

}  // namespace

RandomPlayer::RandomPlayer(GamePlayer& player, std::uint64_t seed) : player_(player) {
    dice_.reseed(seed);
}

void RandomPlayer::act() {
    ++acts_;
    // While a text field has the input, three acts in four type; the fourth falls through to the
    // usual roll.
    if (input().isTyping && dice_.range(0, 4) > 0) return type();
    const int roll = dice_.range(0, 100);
    if (roll < 10) return pressAnyKey();
    // The two directions are drawn apart, so they may be the same or opposite.
    if (roll < 14) return walk({oneOf(kDirections, dice_), oneOf(kDirections, dice_)});
    if (roll < 16) return runFrames(dice_.range(30, 180));

    const List<Spot> spots = spotsInReach();
    if (spots.empty()) return runFrames(20);
    // The object may be empty here because tap() reads only the path and the point.
    if (roll < 20) return tap({"the screen", {}, anywhere()});
    if (roll < 24) {
        push(Kind::Move, oneOf(spots, dice_).point);
        // The third field carries the scroll amount instead of a point, so this bypasses push(),
        // which would scale it to pixels. The move before it puts the pointer over a spot.
        input().push({Kind::Wheel, kMouse, {0, dice_.range(-6.f, 3.f)}});
        return runFrames(2);
    }
    const Spot spot = leastTried(spots);
    if (roll < 29) return tapQuickly(spot);
    if (roll < 32) return tapTogether(spot, oneOf(spots, dice_));
    // A spot with a DragHandler is dragged on rolls 32 to 74, any other only on 32 to 35; the rest
    // are tapped.
    if (roll < 36 || (roll < 75 && spot.object->has<DragHandler>())) return drag(spot, spots);
    tap(spot);
}

void RandomPlayer::fight() {
    ++acts_;
    const List<std::string> keys = keysTowardNearestEnemy();
    if (!keys.empty() && dice_.range(0, 3) > 0) walk(keys);
    pressKey(oneOf(kFightKeys, dice_));
    runFrames(dice_.range(1, 30));
}

namespace {

/// What the tutorial's current step points at, while it shows.
Ref<Object> tutorialTarget() {
    const Ref<Tutorial> tutorial = scenes().findComponent<Tutorial>();
    // The step may lie outside the list, so this check must come before the indexing below.
    if (!tutorial || !tutorial->tutorialStep.hasIndex(tutorial->Step)) return nullptr;
    const Ref<Object> ring = tutorial->tutorialStep[tutorial->Step]->CurrentClick;
    if (!ring || !ring->activeInTree()) return nullptr;
    return ring->get<Spotlight>()->target;
}

}  // namespace

// Also returns when the game is quitting, so a return alone does not prove that `goal` can be
// clicked.
void RandomPlayer::findWayTo(const std::string& goal) {
    constexpr int kPatience = 150;
    const List<std::string> kWaysOut{"Close", "No", "Skip", "Back", "Confirm"};
    input().releaseAll();
    for (int attempt = 0; !player_.canClick(goal) && !world().quitting(); ++attempt) {
        if (attempt == kPatience) {
            const Ref<Object> cover = interface().hitTest(interface().size() / 2.f);
            throw PlayerIsStuck(fmt::format("no way to {}, past {}", goal, cover ? cover->path() : "nothing"));
        }
        const List<Spot> spots = spotsInReach();
        // The tutorial's hand is a way out too: its windows stay until the player does what it points at. While it
        // points at nothing in reach, as when its pane was closed, the player looks around for the way back to it.
        const Ref<Object> pointedAt = tutorialTarget();
        List<Spot> exits = spots;
        exits.removeIf(
            [&](const Spot& spot) { return !kWaysOut.contains(spot.object->name) && spot.object != pointedAt; });
        const bool handAway =
            pointedAt && std::ranges::none_of(spots, [&](const Spot& spot) { return spot.object == pointedAt; });
        // With an exit in reach and the hand not away, four attempts in five tap an exit and the
        // rest split evenly between Escape and another spot. With the hand away only other spots
        // are tried. The test for empty `spots` keeps leastTried() from drawing out of an empty
        // list.
        if (!exits.empty() && !handAway && dice_.range(0, 5) > 0) {
            tap(oneOf(exits, dice_));
        } else if (spots.empty() || (!handAway && dice_.range(0, 2) == 0)) {
            pressKey("Escape");
        } else {
            tap(leastTried(spots));
        }
        runFrames(15);
    }
}

void RandomPlayer::note(std::string deed) {
    constexpr std::size_t kLines = 30;
    diary_.push_back(fmt::format("{:8.2f} {}", worldExists() ? Time::unscaledTime() : 0, deed));
    if (diary_.size() > kLines) diary_.pop_front();
}

std::string RandomPlayer::diary() const {
    std::string lines;
    for (const std::string& line : diary_) lines += line + "\n";
    return lines;
}

List<RandomPlayer::Spot> RandomPlayer::spotsInReach() {
    List<Ref<Object>> targets;
    for (const Ref<WidgetRoot>& root : interface().shownRoots()) collectTargets(root->object(), targets);
    List<Spot> spots;
    for (const Ref<Object>& target : targets) {
        Rect& rect = Rect::of(*target);
        const std::optional<WidgetState> state = rect.state();
        const Ref<Control> control = target->get<Control>();
        if (!state || (control && !control->isUsable())) continue;
        if (acts_ < keepPlaying_ && quitsTheGame(*target)) continue;
        const Box bounds = state->transform.bounds(rect.box());
        // Stays within 0.4 of the size from the centre: a widget 100 wide centred on x = 200 is
        // tried between 160 and 240.
        const Vec2 point = bounds.center() + bounds.size() * Vec2{dice_.range(-0.4f, 0.4f), dice_.range(-0.4f, 0.4f)};
        const Ref<Object> hit = Box{{0, 0}, interface().size()}.contains(point) ? interface().hitTest(point) : nullptr;
        // A hit on a descendant counts as the target's own; a target covered by something else at
        // this point is left out, though another draw may find it.
        if (hit && hit->isWithin(*target)) spots.push_back({target->path(), target, point});
    }
    return spots;
}

RandomPlayer::Spot RandomPlayer::leastTried(const List<Spot>& spots) {
    // Slots and rows that differ only in their number count as one, or they would crowd out all else.
    const auto kindOf = [](std::string path) {
        // The parameter is unsigned because isdigit() is undefined for negative chars, which UTF-8
        // paths can contain.
        std::erase_if(path, [](unsigned char c) { return std::isdigit(c); });
        return path;
    };
    const Spot* best = nullptr;
    for (int draw = 0; draw < 4; ++draw) {
        const Spot& spot = oneOf(spots, dice_);
        // Compares four random draws, not the whole list, and a tie keeps the earlier one.
        // "Row12/Slot3" and "Row4/Slot7" share the count of "Row/Slot".
        if (!best || tries_[kindOf(spot.path)] < tries_[kindOf(best->path)]) best = &spot;
    }
    ++tries_[kindOf(best->path)];
    return *best;
}

Vec2 RandomPlayer::anywhere() {
    return interface().size() * Vec2{dice_.range(0.f, 1.f), dice_.range(0.f, 1.f)};
}

// Sees only refusals that come while `deed` runs, so the deed must step the frames in which its
// press is handled. Several refusals in one deed leave one line, with the last reason.
void RandomPlayer::watchRefusals(const std::string& what, const std::function<void()>& deed) {
    const int before = interface().refusalCount();
    deed();
    if (interface().refusalCount() > before)
        refusedPresses_ += fmt::format("{}: is lit and refuses: \"{}\"\n", what, interface().lastRefusal());
}

void RandomPlayer::tap(const Spot& spot) {
    // One tap in twenty is held for 50 frames.
    const int heldFrames = dice_.range(0, 20) == 0 ? 50 : 1;
    note(fmt::format("{} {}", heldFrames > 1 ? "hold" : "click", spot.path));
    watchRefusals(spot.path, [&] {
        push(Kind::Press, spot.point);
        runFrames(heldFrames);
        push(Kind::Release, spot.point);
        runFrames(dice_.range(1, 12));
    });
}

void RandomPlayer::tapQuickly(const Spot& spot) {
    note("click thrice " + spot.path);
    // Only the first press found the control lit: the next ones may meet the refusal that the first one's work
    // draws (a forge already at work).
    watchRefusals(spot.path, [&] {
        push(Kind::Press, spot.point);
        push(Kind::Release, spot.point);
        runFrames(1);
    });
    for (int count = 1; count < 3; ++count) {
        push(Kind::Press, spot.point);
        push(Kind::Release, spot.point);
        // Zero or one frame passes between presses, so two clicks can fall into the same frame.
        runFrames(dice_.range(0, 2));
    }
    runFrames(1);
}

void RandomPlayer::tapTogether(const Spot& first, const Spot& second) {
    note(fmt::format("touch {} and {}", first.path, second.path));
    watchRefusals(first.path + " and " + second.path, [&] {
        // Both pointers send the same kind before the frame runs, so both fingers are down
        // together before either lifts.
        for (const Kind kind : {Kind::Press, Kind::Release, Kind::Leave}) {
            push(kind, first.point, 0);
            push(kind, second.point, 1);
            runFrames(1);
        }
    });
}

void RandomPlayer::drag(const Spot& from, const List<Spot>& others) {
    const Spot to = dice_.range(0, 5) == 0 ? Spot{"the screen", {}, anywhere()} : oneOf(others, dice_);
    note(fmt::format("drag {} to {}", from.path, to.path));
    push(Kind::Press, from.point);
    // The pointer travels over four frames: from x = 100 to 200 it stands at 100, 120, 160 and
    // 200.
    for (const float share : {0.f, 0.2f, 0.6f, 1.f}) {
        push(Kind::Move, lerp(from.point, to.point, share));
        runFrames(1);
    }
    if (dice_.range(0, 10) == 0) pressAnyKey();
    push(Kind::Release, to.point);
    runFrames(dice_.range(1, 12));
}

void RandomPlayer::type() {
    const std::string& text = oneOf(kTexts, dice_);
    note(fmt::format("type \"{:.20}\"", text));
    // Half the time 40 Backspaces go first, so the text replaces what was there or part of it;
    // otherwise it is added.
    for (int left = dice_.range(0, 2) * 40; left > 0; --left)
        input().push({.kind = Kind::KeyDown, .text = "Backspace"});
    input().push({.kind = Kind::KeyUp, .text = "Backspace"});
    input().push({.kind = Kind::Text, .text = text});
    player_.press("Return");
}

void RandomPlayer::pressAnyKey() {
    pressKey(oneOf(dice_.range(0, 3) == 0 ? kOtherKeys : kFightKeys, dice_));
}

void RandomPlayer::pressKey(const std::string& key) {
    note("press " + key);
    // A key presses its control as a finger would, so a control drawn as refusing takes no key either.
    watchRefusals("the key " + key, [&] {
        player_.holdKey(key);
        runFrames(key == "attack" ? dice_.range(0, 90) : 0);
        player_.releaseKey(key);
    });
}

void RandomPlayer::walk(const List<std::string>& keys) {
    note(fmt::format("walk {}", fmt::join(keys, " and ")));
    for (const std::string& key : keys) player_.holdKey(key);
    runFrames(dice_.range(10, 70));
    // Half the walks press a fight key while the direction keys are still held, so it acts on the
    // move.
    if (dice_.range(0, 2) == 0) pressKey(oneOf(kFightKeys, dice_));
    for (const std::string& key : keys) player_.releaseKey(key);
}

// Stops early once the world is quitting, so a deed that ends the game does not step it further.
void RandomPlayer::runFrames(int count) {
    for (; count > 0 && !world().quitting(); --count) world().step();
}

}  // namespace hw
