#include "support/test_player.hpp"

#include <regex>

#include "platform/input/input.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/strings.hpp"
#include "platform/text/unicode.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/clear_of_windows.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/scroll_list.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/tween.hpp"
#include "platform/visuals/camera.hpp"
#include "support/pictures.hpp"

namespace hw {
namespace {

using Kind = InputEvent::Kind;

constexpr int kDragSteps = 6;
constexpr int kSettlingFrames = 30;
constexpr int kWheelTurns = 400;

Interface& interface() {
    return world().system<Interface>();
}

Box wholeScreen() {
    return {{0, 0}, interface().size()};
}

void pushPointer(Kind kind, Vec2 point) {
    input().push({kind, kMouse, point * interface().pixelsPerUnit()});
}

std::string keyFor(const std::string& keyOrControl) {
    const std::vector<std::string>& keys = input().keysOf(keyOrControl);
    return keys.empty() ? keyOrControl : keys.front();
}

struct Match {
    Object* object;
    int skipped;
};

void collectMatches(Object& parent, std::span<const std::string> steps, int skipped, bool hasBegun,
                    std::vector<Match>& matches) {
    const bool byIndex = steps.front().starts_with('[');
    int index = 0;
    for (Object* child : parent.childList()) {
        const bool fits = byIndex ? child->activeSelf() && steps.front() == fmt::format("[{}]", index++)
                                  : child->name == steps.front();
        if (fits && steps.size() == 1) matches.push_back({child, skipped});
        if (fits && steps.size() > 1) collectMatches(*child, steps.subspan(1), skipped, true, matches);
        if (!byIndex) collectMatches(*child, steps, skipped + hasBegun, hasBegun, matches);
    }
}

/// Where the object is drawn, before any clipping; nothing if it is not.
std::optional<Box> boundsOf(Object& object) {
    const Ref<WidgetRoot> root = object.activeInTree() ? object.getInParents<WidgetRoot>() : Ref<WidgetRoot>();
    if (!root) return std::nullopt;
    root->layOut();
    const std::optional<WidgetState> state = Rect::of(object).state();
    if (!state || state->alpha <= 0) return std::nullopt;
    return state->transform.bounds(Rect::of(object).box());
}

Ref<ScrollList> listAbove(Object& object) {
    return object.parent() ? object.parent()->getInParents<ScrollList>() : Ref<ScrollList>();
}

bool shows(Object& object) {
    const std::optional<Box> bounds = boundsOf(object);
    return bounds && (listAbove(object) || !bounds->grown(Vec2{1}).intersection(wholeScreen()).isEmpty());
}

/// Why a click on the object's centre would not reach it; empty if it would.
std::string obstacleTo(Object& object) {
    const std::optional<Box> bounds = boundsOf(object);
    if (!bounds) return "is hidden";
    if (!wholeScreen().contains(bounds->center())) return "is off the screen";
    const Ref<Object> hit = interface().hitTest(bounds->center());
    if (!hit) return "does not take the pointer";
    // A label or an icon stands for the control that it is on.
    if (!hit->isWithin(object) && !(object.isWithin(*hit) && hit->getInParents<PressHandler>()))
        return "is covered by " + hit->path();
    return {};
}

/// What cuts through a window's title that is still mostly in sight, such as a card opened beside the window;
/// empty when the title is clear, mostly hidden (a window stacked over its own) or behind a modal window's shade.
/// Only where the title lies on its window's frame, whose points the window itself takes.
std::string partlyHidden(Object& title, Object& window) {
    const std::optional<Box> titleBox = boundsOf(title), frameBox = boundsOf(*window.find("Frame"));
    if (!titleBox || !frameBox) return {};
    const Box box = titleBox->intersection(*frameBox).intersection(wholeScreen()).grown(Vec2{-2});
    if (box.isEmpty()) return {};
    constexpr int kSteps = 8;
    int seen = 0, hidden = 0;
    Ref<Object> cover;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            const float x = static_cast<float>(i) / kSteps, y = static_cast<float>(j) / kSteps;
            const Ref<Object> hit = interface().hitTest({lerp(box.min.x, box.max.x, x), lerp(box.min.y, box.max.y, y)});
            if (hit && hit->name == "Shade") return {};
            if (!hit || hit->isWithin(window)) {
                ++seen;
            } else {
                ++hidden;
                cover = hit;
            }
        }
    }
    return hidden > 0 && seen >= hidden ? "is partly covered by " + cover->path() : "";
}

bool isDisabled(Object& object) {
    const Ref<Control> control = object.getInParents<Control>();
    return control && !control->isUsable();
}

std::string plainText(Object& object) {
    if (const Ref<InputField> field = object.get<InputField>()) return field->text();
    const Ref<Text> text = object.get<Text>();
    return text && text->enabled() ? (text->literal ? text->text() : stripTags(text->text())) : "";
}

void forEachShown(Object& object, const std::function<void(Object&)>& visit) {
    visit(object);
    for (Object* child : object.childList())
        if (Rect::ofShownChild(*child)) forEachShown(*child, visit);
}

void forEachShown(const std::function<void(Object&)>& visit) {
    for (const Ref<WidgetRoot>& root : interface().shownRoots()) forEachShown(root->object(), visit);
}

/// Keys are mostly English words and the game's own Korean notices. So in Korean a line, or a word of Latin letters
/// ("WEAPONE(0/50)"), that is a key with another text is shown untranslated; and so in English is any Hangul that
/// the player did not type.
std::string untranslated(const Text& text) {
    if (!text.term().empty() || text.literal) return {};
    const std::string shown = stripTags(text.text());
    if (currentLanguage() == Language::English) {
        const std::u32string characters = decodeUtf8(shown);
        return std::ranges::any_of(characters, isHangulSyllable) ? fmt::format("\"{}\" is in Korean", shown) : "";
    }
    const auto isKey = [](std::string_view name) {
        return !name.empty() && world().system<Localization>().contains(name) && term(name) != name;
    };
    for (const std::string& line : split(shown, '\n'))
        if (isKey(line)) return fmt::format("\"{}\" is a term's key, not its text", line);
    const auto isWordPart = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
    for (auto word = shown.begin(); word != shown.end();) {
        word = std::find_if(word, shown.end(), isWordPart);
        const auto end = std::find_if_not(word, shown.end(), isWordPart);
        if (isKey(std::string_view(word, end))) return fmt::format("\"{}\" holds a term's key", shown);
        word = end;
    }
    return {};
}

/// A number of four digits or more is read with its thousands separated ("36,415"); what follows a decimal point
/// and the year of a date are not grouped, and what a player typed is shown as it stands.
std::string ungrouped(const Text& text) {
    if (text.literal) return {};
    static const std::regex kDate(R"(\d{4}([-.])\d{1,2}\1\d{1,2})");
    static const std::regex kLongNumber(R"((^|[^.\d])\d{4,})");
    const std::string shown = std::regex_replace(stripTags(text.text()), kDate, "date");
    return std::regex_search(shown, kLongNumber)
               ? fmt::format("\"{}\" has a number without its thousands separators", shown)
               : "";
}

std::string flawOf(Object& object) {
    if (const Ref<Text> text = object.get<Text>(); text && text->isLive()) {
        if (!text->term().empty() && !world().system<Localization>().contains(text->term()))
            return "the term " + text->term() + " is unknown";
        const Vec2 room = text->rect().size();
        if (text->layout().overflows)
            return fmt::format("\"{}\" overflows {:.0f} x {:.0f}", text->text(), room.x, room.y);
        if (const std::string flaw = untranslated(*text); !flaw.empty()) return flaw;
        if (const std::string flaw = ungrouped(*text); !flaw.empty()) return flaw;
    }
    const Ref<Image> image = object.get<Image>();
    if (image && !image->sprite.empty() && !Theme::get().hasSprite(image->sprite))
        return "the sprite " + image->sprite + " is unknown";
    if (object.has<Control>() && !listAbove(object) && !object.getInParents<WorldAnchor>()) {
        const std::optional<WidgetState> state = Rect::of(object).state();
        if (state && !wholeScreen().grown(Vec2{1}).contains(state->transform.bounds(Rect::of(object).box())))
            return "reaches off the screen";
    }
    return {};
}

/// Where the words of a text are drawn, which may be much less than its rectangle ("2" in a box of 240 by 200).
std::optional<Box> inkOf(Object& object, Text& text) {
    const std::optional<Box> bounds = boundsOf(object);
    if (!bounds) return std::nullopt;
    const Box box = Rect::of(object).box();
    const TextLayout& layout = text.layout();
    const Vec2 corner = box.min + (box.size() - layout.extent) * text.align;
    return Rect::of(object).state()->transform.bounds(Box{corner, corner + layout.extent});
}

/// Whether a window's backdrop lies over the point, dimming what is below: what stops the pointer there covers at
/// least half of the screen.
bool isShadedAt(Vec2 point) {
    const Ref<Object> hit = interface().hitTest(point);
    const std::optional<Box> box = hit ? boundsOf(*hit) : std::nullopt;
    const Vec2 size = box ? box->intersection(wholeScreen()).size() : Vec2{0};
    return size.x * size.y >= wholeScreen().size().x * wholeScreen().size().y * Interface::kBackdropShare;
}

/// A shown part of the screen that a player reads or presses, and where it lies in the order of drawing.
struct Drawn {
    Ref<Object> object;
    Box box;
    int order = 0;
};

/// What is only read and lies over the rest (a toast, the outage banner, the countdown): it hides no text or control
/// that is not shaded, and no window is drawn over it. `notices` are the outermost such parts that draw something.
std::string coveredBy(const List<Drawn>& notices, const List<Drawn>& readables, const List<Drawn>& shades,
                      const List<Drawn>& frames) {
    constexpr float kTouch = 2;  // Edges that only touch hide nothing.
    std::string lines;
    const auto meets = [&](const Box& one, const Box& other) {
        return !one.grown(Vec2{-kTouch}).intersection(other).isEmpty();
    };
    for (const Drawn& notice : notices) {
        for (const Drawn& frame : frames) {
            if (frame.order > notice.order && meets(notice.box, frame.box) &&
                !notice.object->isWithin(*frame.object->parent()))
                lines += fmt::format("{}: lies under {}\n", notice.object->path(), frame.object->parent()->path());
        }
        for (const Drawn& shown : readables) {
            if (shown.order > notice.order || shown.object->isWithin(*notice.object) || !meets(notice.box, shown.box))
                continue;
            const bool shaded = std::ranges::any_of(shades, [&](const Drawn& shade) {
                return shade.order > shown.order && shade.order < notice.order &&
                       shade.box.contains(shown.box.center());
            });
            // What stops the pointer over it on its own canvas is its panel; on another, a window that hides it.
            const Ref<Object> hit = interface().hitTest(shown.box.center());
            const bool inSight = !hit || (hit->getInParents<WidgetRoot>() == shown.object->getInParents<WidgetRoot>() &&
                                          !isShadedAt(shown.box.center()));
            if (!shaded && inSight)
                lines += fmt::format("{}: covers {}\n", notice.object->path(), shown.object->path());
        }
    }
    return lines;
}
}  // namespace

void TestPlayer::step() {
    world().step();
}

Ref<Object> TestPlayer::search(const Target& target) const {
    if (target.path_.empty()) return target.object_;
    const std::vector<std::string> steps = split(target.path_, '/');
    std::vector<Match> matches;
    for (Object* root : scenes().roots()) collectMatches(*root, steps, 0, false, matches);
    if (std::ranges::any_of(matches, [](const Match& match) { return shows(*match.object); }))
        std::erase_if(matches, [](const Match& match) { return !shows(*match.object); });
    const auto best = std::ranges::min_element(matches, {}, &Match::skipped);
    if (best == matches.end()) return {};
    // Of equals, the one that is not covered is the one that a person would mean.
    for (const Match& match : matches)
        if (matches.size() > 1 && match.skipped == best->skipped && obstacleTo(*match.object).empty())
            return match.object;
    return best->object;
}

Ref<Object> TestPlayer::find(const Target& target) const {
    const Ref<Object> found = search(target);
    if (!found) throw PlayerIsStuck("there is no " + (target.path_.empty() ? "such object any more" : target.path_));
    return found;
}

bool TestPlayer::isShown(const Target& target) const {
    const Ref<Object> found = search(target);
    return found && shows(*found);
}

std::optional<Box> TestPlayer::screenBox(const Target& target) const {
    const Ref<Object> found = search(target);
    return found && shows(*found) ? boundsOf(*found) : std::nullopt;
}

bool TestPlayer::overlap(const Target& one, const Target& other) const {
    const std::optional<Box> first = screenBox(one), second = screenBox(other);
    if (!first || !second) return false;
    return !first->intersection(*second).isEmpty();
}

bool TestPlayer::canClick(const Target& target) const {
    const Ref<Object> found = search(target);
    return found && obstacleTo(*found).empty() && !isDisabled(*found);
}

std::string TestPlayer::reads(const Target& target) const {
    const Ref<Object> found = find(target);
    if (!shows(*found)) throw PlayerIsStuck(found->path() + " is not shown");
    std::string words;
    forEachShown(*found, [&](Object& object) {
        if (words.empty()) words = plainText(object);
    });
    return words;
}

bool TestPlayer::sees(std::string_view words) const {
    bool seen = false;
    forEachShown([&](Object& object) { seen = seen || (containsText(plainText(object), words) && shows(object)); });
    return seen;
}

void TestPlayer::scrollIntoView(const Target& target) {
    const Ref<Object> object = find(target);
    const Ref<ScrollList> list = listAbove(*object);
    if (!list || !boundsOf(*object)) return;
    scrollIntoView(Ref<Object>(list->object()));
    for (int turn = 0; turn < kWheelTurns && object && boundsOf(*object); ++turn) {
        const Box view = boundsOf(list->object())->grown(Vec2{-6});
        const Vec2 center = boundsOf(*object)->center();
        if (view.contains(center)) return;
        const Vec2 away = center - view.center();
        pushPointer(Kind::Move, view.center());
        input().push({Kind::Wheel, kMouse, {0, (list->horizontal ? -away.x : away.y) / 128}});
        step();
    }
}

Vec2 TestPlayer::reach(const Target& target) {
    const Ref<Object> object = find(target);
    const std::string path = object->path();
    const auto center = [&] {
        const std::optional<Box> bounds = object ? boundsOf(*object) : std::nullopt;
        return bounds ? std::optional(bounds->center()) : std::nullopt;
    };
    std::optional<Vec2> before = center();
    for (int frame = 0; frame < kSettlingFrames; ++frame) {
        step();
        if (std::exchange(before, center()) == center()) break;
    }
    if (object) scrollIntoView(object);
    const std::string obstacle = object ? obstacleTo(*object) : "is gone";
    if (!obstacle.empty()) throw PlayerIsStuck(path + " " + obstacle);
    return *center();
}

void TestPlayer::hover(const Target& target) {
    moveTo(reach(target));
}

void TestPlayer::hold(const Target& target) {
    const Ref<Object> object = find(target);
    mouse_ = reach(object);
    if (isDisabled(*object)) throw PlayerIsStuck(object->path() + " is disabled");
    pushPointer(Kind::Press, mouse_);
    step();
}

void TestPlayer::moveTo(Vec2 point) {
    const Vec2 start = std::exchange(mouse_, point);
    for (int i = 1; i <= kDragSteps; ++i) {
        pushPointer(Kind::Move, lerp(start, point, static_cast<float>(i) / kDragSteps));
        step();
    }
}

void TestPlayer::letGo() {
    pushPointer(Kind::Release, mouse_);
    step();
    pushPointer(Kind::Leave, mouse_);
    step();
}

void TestPlayer::click(const Target& target) {
    const Ref<Object> object = find(target);
    const std::string path = object->path();
    const int refusals = interface().refusalCount();
    hold(object);
    letGo();
    if (interface().refusalCount() > refusals)
        refusedPresses_ += fmt::format("{}: is lit and refuses: \"{}\"\n", path, interface().lastRefusal());
}

void TestPlayer::holdAt(Vec2 point) {
    pushPointer(Kind::Press, mouse_ = point);
    step();
}

void TestPlayer::clickAt(Vec2 point) {
    holdAt(point);
    letGo();
}

void TestPlayer::clickInWorld(Vec3 point) {
    const Vec3 projected = Camera::main()->worldToScreen(point);
    const Vec2 onScreen = Vec2{projected} / interface().pixelsPerUnit();
    if (projected.z <= 0 || !wholeScreen().contains(onScreen)) throw PlayerIsStuck("the point is out of sight");
    if (const Ref<Object> hit = interface().hitTest(onScreen))
        throw PlayerIsStuck("the point is covered by " + hit->path());
    clickAt(onScreen);
}

void TestPlayer::drag(const Target& from, const Target& to) {
    constexpr Vec2 kFirstPull{12, 12};  // The goal may appear only once the drag has begun.
    hold(from);
    moveTo(mouse_ + kFirstPull);
    const Ref<Object> goal = find(to);
    if (!shows(*goal)) throw PlayerIsStuck(goal->path() + " is not shown");
    moveTo(boundsOf(*goal)->center());
    letGo();
}

void TestPlayer::dragBy(const Target& from, Vec2 offset) {
    hold(from);
    moveTo(mouse_ + offset);
    letGo();
}

void TestPlayer::type(const Target& field, std::string text) {
    const Ref<Object> object = find(field);
    click(object);
    if (!input().isTyping) throw PlayerIsStuck(object->path() + " takes no text");
    for (size_t left = decodeUtf8(reads(object)).size(); left > 0; --left)
        input().push({.kind = Kind::KeyDown, .text = "Backspace"});
    input().push({.kind = Kind::KeyUp, .text = "Backspace"});
    input().push({.kind = Kind::Text, .text = std::move(text)});
    step();
}

void TestPlayer::holdKey(const std::string& key) {
    input().push({.kind = Kind::KeyDown, .text = keyFor(key)});
    step();
}

void TestPlayer::releaseKey(const std::string& key) {
    input().push({.kind = Kind::KeyUp, .text = keyFor(key)});
    step();
}

void TestPlayer::press(const std::string& key) {
    holdKey(key);
    releaseKey(key);
}

void TestPlayer::wait(Seconds duration) {
    for (const double end = Time::unscaledTime() + duration.count(); Time::unscaledTime() < end;) step();
}

void TestPlayer::waitUntil(const std::function<bool()>& condition, Seconds limit, std::string_view what) {
    // The game's frames run faster than the clock, but a server in another process, or the workers of the one
    // inside, answer by the clock, and slowly on a busy machine: a wait gives up only once both have had the time.
    const auto clockEnd = std::chrono::steady_clock::now() + limit;
    for (const double end = Time::unscaledTime() + limit.count(); !condition(); step())
        if (Time::unscaledTime() >= end && std::chrono::steady_clock::now() >= clockEnd)
            throw PlayerIsStuck(fmt::format("waited {} s in vain for {}", limit.count(), what));
}

// A search walks every scene, so a long wait looks only a few times a second.
void TestPlayer::waitUntilShown(const Target& target, Seconds limit) {
    constexpr int kFramesPerLook = 4;
    int frame = 0;
    waitUntil([&] { return frame++ % kFramesPerLook == 0 && isShown(target); }, limit, target.path_ + " to show");
}

void TestPlayer::waitUntilHidden(const Target& target, Seconds limit) {
    waitUntil([&] { return !isShown(target); }, limit, target.path_ + " to go");
}

std::string TestPlayer::flaws() const {
    std::string lines = refusedPresses_;
    List<std::pair<Ref<Object>, Box>> closes;  // of windows, which one above another must leave to be pressed
    List<std::pair<Ref<Object>, Box>> frames, titles, notices, menus, wallet, bars, banners;
    // The bars that a fight is read by: the hero's, the party's, the boss's and the castles', and the gauge that
    // draws the boss out.
    const auto isBar = [](const Object& object) {
        const Ref<Object> parent = object.parent();
        if (!parent) return false;
        if (parent->name == "Status") return object.name != "Wave" && object.name != "InfinityMission";
        if (parent->name == "TargetPanel") return object.name == "Bar";
        if (parent->name == "Hero" && parent->parent() && parent->parent()->name == "Hud")
            return object.name == "Health" || object.name == "Mana";
        return object.name == "Health" && parent->name.starts_with("Member") && parent->parent() &&
               parent->parent()->name == "Party";
    };
    // What is only read and lies over the rest, what it must leave in sight, and what shades or covers either.
    List<Drawn> overlays, readables, shades, windowFrames;
    int order = 0;
    const auto isOnlyRead = [](Object& object) {
        // The tutorial's ring and words point at what they teach, on purpose.
        const Ref<Canvas> canvas = object.getInParents<Canvas>();
        if (canvas && canvas->object().name == "Guidance") return false;
        const Ref<Tween> tween = object.get<Tween>();
        if (tween && tween->effect == TweenEffect::Toast) return true;
        const std::optional<WidgetState> state = Rect::of(object).state();
        return state && !state->takesPointer;
    };
    forEachShown([&](Object& object) {
        ++order;
        if (!object.getInParents<WorldAnchor>()) {
            const Ref<Text> text = object.get<Text>();
            const bool writes = text && text->isLive() && !trim(plainText(object)).empty();
            const Ref<Image> image = object.get<Image>();
            const bool draws = writes || (image && image->isLive() && !image->sprite.empty());
            const bool within =
                std::ranges::any_of(overlays, [&](const Drawn& d) { return object.isWithin(*d.object); });
            if (draws && !within && isOnlyRead(object)) {
                if (const std::optional<Box> box = writes && !image ? inkOf(object, *text) : boundsOf(object))
                    overlays.push_back({Ref<Object>(object), *box, order});
            } else if (writes && !within) {
                if (const std::optional<Box> box = inkOf(object, *text))
                    readables.push_back({Ref<Object>(object), *box, order});
            } else if (const Ref<Control> control = object.get<Control>(); control && control->isUsable() && !within) {
                if (const std::optional<Box> box = boundsOf(object))
                    readables.push_back({Ref<Object>(object), *box, order});
            }
            if (object.name == "Shade") {
                if (const std::optional<Box> box = boundsOf(object))
                    shades.push_back({Ref<Object>(object), *box, order});
            }
            if (object.name == "Frame" && object.parent() && object.parent()->find("Banner")) {
                if (const std::optional<Box> box = boundsOf(object))
                    windowFrames.push_back({Ref<Object>(object), *box, order});
            }
        }
        if (isBar(object)) {
            if (const std::optional<Box> box = boundsOf(object)) bars.push_back({Ref<Object>(object), *box});
        }
        if (object.name == "NoConnection") {
            if (const std::optional<Box> box = boundsOf(object)) banners.push_back({Ref<Object>(object), *box});
        }
        const bool onTopBar = List<std::string>{"Gold", "Gems", "HeroMenu", "Menu"}.contains(object.name);
        if (onTopBar && object.parent() && object.parent()->name == "Hud") {
            if (const std::optional<Box> box = boundsOf(object)) wallet.push_back({Ref<Object>(object), *box});
        }
        if (object.name == "Frame" && object.parent() && object.parent()->find("Banner")) {
            if (const std::optional<Box> box = boundsOf(object)) frames.push_back({Ref<Object>(object), *box});
        }
        // The menus that fold out below the Hero and Menu buttons.
        const bool foldsOut = (object.name == "SideMenu" && object.parent() && object.parent()->name == "Hud") ||
                              (object.name == "Icons" && object.parent() && object.parent()->name == "IconMenu");
        if (foldsOut) {
            if (const std::optional<Box> box = boundsOf(object)) menus.push_back({Ref<Object>(object), *box});
        }
        if (object.name == "Banner" && object.parent() && object.parent()->find("Frame")) {
            if (const std::optional<Box> box = boundsOf(object)) titles.push_back({Ref<Object>(object), *box});
        }
        const Ref<ClearOfWindows> column = object.parent() ? object.parent()->get<ClearOfWindows>() : nullptr;
        if (column && !column->movesWhole) {
            if (const std::optional<Box> box = boundsOf(object)) notices.push_back({Ref<Object>(object), *box});
        }
        if (const std::string flaw = flawOf(object); !flaw.empty())
            lines += fmt::format("{}: {}\n", object.path(), flaw);
        const Ref<Object> window = object.parent();
        if (window && object.name == "Banner" && window->find("Frame")) {
            if (const std::string flaw = partlyHidden(object, *window); !flaw.empty())
                lines += fmt::format("{}: {}\n", object.path(), flaw);
        }
        if (object.name != "Close" || !window || !window->find("Banner")) return;
        if (const std::optional<Box> box = boundsOf(object)) closes.push_back({Ref<Object>(object), *box});
    });
    // A notice over a window lies within its frame or clear of it, and does not touch its top or bottom edge.
    constexpr float kNoticeGap = 4;
    for (const auto& [notice, box] : notices) {
        for (const auto& [frame, edges] : frames) {
            if (box.max.x <= edges.min.x || box.min.x >= edges.max.x) continue;
            for (const float edge : {edges.min.y, edges.max.y}) {
                if (box.min.y - kNoticeGap < edge && edge < box.max.y + kNoticeGap) {
                    lines += fmt::format("{}: lies on the edge of {}\n", notice->path(), frame->parent()->path());
                    break;
                }
            }
        }
    }
    // Windows, their titles, their close buttons, the notices and the fold-out menus leave the gold and the gems in
    // sight, so that what a window asks can be weighed against them, and the Hero and Menu buttons beside them, which
    // stay within reach.
    for (const auto& [counter, box] : wallet) {
        for (const auto* covers : {&frames, &titles, &closes, &notices, &menus}) {
            for (const auto& [cover, edges] : *covers) {
                if (box.grown(Vec2{-2}).intersection(edges).isEmpty()) continue;
                const Ref<Object> shown = cover->name == "Frame" ? Ref<Object>(cover->parent()) : cover;
                lines += fmt::format("{}: covers {}\n", shown->path(), counter->path());
            }
        }
    }
    // The outage banner hides no bar of the fight that a window's shade leaves in sight.
    for (const auto& [bar, box] : bars) {
        if (isShadedAt(box.center())) continue;
        for (const auto& [cover, edges] : banners) {
            if (!box.grown(Vec2{-2}).intersection(edges).isEmpty())
                lines += fmt::format("{}: covers {}\n", cover->path(), bar->path());
        }
    }
    lines += coveredBy(overlays, readables, shades, windowFrames);
    // What a window shows lies within its frame, but for its title and close button, which stand on its edge, and
    // for a panel that it lets out on purpose (a free child); what a list scrolls away is cut off, not shown.
    constexpr float kOverhang = 2;
    for (const Drawn& frame : windowFrames) {
        Object& window = *frame.object->parent();
        const Box inside = frame.box.grown(Vec2{kOverhang});
        for (const Drawn& shown : readables) {
            if (!shown.object->isWithin(window) || listAbove(*shown.object) || inside.contains(shown.box)) continue;
            const bool standsOnEdge = std::ranges::any_of(std::array{"Banner", "Close"}, [&](const char* name) {
                const Ref<Object> part = window.find(name);
                return part && shown.object->isWithin(*part);
            });
            if (!standsOnEdge) lines += fmt::format("{}: falls outside {}\n", shown.object->path(), window.path());
        }
    }
    // A window that is not modal stands beside the others, not over them: one drawn over another's words or
    // controls without a shade of its own between them hides them.
    for (const Drawn& upper : windowFrames) {
        Object& window = *upper.object->parent();
        if (window.find("Shade")) continue;
        for (const Drawn& lower : windowFrames) {
            if (lower.order >= upper.order || window.isWithin(*lower.object->parent()) ||
                lower.object->parent()->isWithin(window))
                continue;
            const Box overlap = upper.box.intersection(lower.box).grown(Vec2{-kOverhang});
            if (overlap.isEmpty()) continue;
            const bool hidesSome = std::ranges::any_of(readables, [&](const Drawn& shown) {
                return shown.object->isWithin(*lower.object->parent()) && !overlap.intersection(shown.box).isEmpty() &&
                       !isShadedAt(shown.box.center());
            });
            if (hidesSome) lines += fmt::format("{}: lies on {}\n", window.path(), lower.object->parent()->path());
        }
    }
    for (int i = 0; i < closes.count(); ++i) {
        for (int j = i + 1; j < closes.count(); ++j) {
            if (!closes[i].second.intersection(closes[j].second).isEmpty())
                lines += fmt::format("{}: lies on {}\n", closes[j].first->path(), closes[i].first->path());
        }
    }
    return lines;
}

void TestPlayer::shot(const std::string& name) {
    saveShot(name);
}

}  // namespace hw
