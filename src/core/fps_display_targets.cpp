#include "arena/info_send.hpp"
#include "arena/simul_arena.hpp"
#include "backend/network_manager.hpp"
#include "core/fps_display.hpp"
#include "core/gamemanger.hpp"
#include "core/icon_menu.hpp"
#include "core/partal.hpp"
#include "heroes/player_info.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"
#include "platform/visuals/camera.hpp"
#include "raid/boss_unit.hpp"
#include "raid/infinity_boss.hpp"
#include "raid/network_boss.hpp"
#include "raid/random_chest.hpp"
#include "realtime/arena_enemy.hpp"
#include "realtime/realtime_arena.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

constexpr float kTapReach = 100;
constexpr float kTouchMarkDistance = 40;
constexpr float kMarkerClearance = 2;

/// In the order in which they came down; a tap that was over within the frame counts too.
List<Pointer> fingersDown() {
    List<Pointer> fingers = input().pointers();
    fingers.removeIf([](const Pointer& pointer) { return !pointer.held && !pointer.pressed; });
    return fingers;
}

/// A pooled unit is dropped once its object goes, but a dead one lies there a while first: that is no target.
/// Nor is a hunt's monster that was laid down unhurt, as a late joiner's copies of the host's dead are.
bool isAlive(const Ref<Object>& target) {
    if (!target || !target->activeInTree() || target->get<AllUniOBJ>()->getHP() <= 0) return false;
    const Ref<DefenceUnit> unit = target->get<DefenceUnit>();
    return !unit || !unit->isDeath;
}

/// Units and chests name themselves by a term; heroes, towers, workers and the castle by a word of the code.
std::string titleOf(AllUniOBJ& target, bool isTerm) {
    const std::string name = target.getName();
    if (isTerm) return term(name);
    if (name == "Hero") return term("Target.Hero");
    if (name == "TOWER") return term("Target.Tower");
    if (name == "Worker") return term("Target.Worker");
    if (name == "Castle") return term("Target.Castle");
    return name;
}

}  // namespace

void FPSDisplay::RunSelectTargetAble(Ref<PlayerInfo> playerInfo) {
    Players = playerInfo;
    restart(SelectTargetHandler, SelectTargets());
}

Routine FPSDisplay::SelectTargets() {
    for (;;) {
        if (input().backPressed()) goBack();
        takeControlOnMoveKey();
        handleTaps();
        refreshPanel();
        // Every frame, so that no tap is lost during a hit-stop.
        co_await nextFrame();
    }
}

/// Escape folds away a menu of the head-up display first, as it closes a window first, and asks to quit only once
/// nothing is left open.
void FPSDisplay::goBack() {
    Gamemanger& hub = *Gamemanger::gamemanger;
    if (hub.MenuOpen) return hub.MenuOn();
    if (const Ref<IconMenu> menu = hub.ImportMenu ? hub.ImportMenu->get<IconMenu>() : nullptr; menu && menu->isOpen())
        return hub.IconShow();
    QuitWindow->setActive(true);
}

void FPSDisplay::handleTaps() {
    const List<Pointer> fingers = fingersDown();
    if (fingers.empty() || fingers.count() > 2 || !fingers.back().pressed) return;
    if (world().system<Interface>().isPointerOver(fingers.back().id)) return;

    const bool isOnlyFinger = fingers.count() == 1;
    if (isOnlyFinger) hub().FalseActiveWindow();
    const std::optional<RayHit> hit = tapField(fingers.back().position);
    // A portal's sign may stand against the sky, where the ray meets nothing.
    const Ref<Object> tapped = hit ? Ref<Object>(hit->collider->object()) : nullptr;

    if (tapped && tapped->layer() == Layer::kEnemy && tapped->has<AllUniOBJ>()) {
        TargetsInfo = tapped;
        showTarget(tapped->has<BossUnit>());
        Players->ClickTarget(tapped);
    } else if (tapped && isOnlyFinger && tapped->layer() == Layer::kAlly &&
               hub().CurrentContent == Content::StoryMode) {
        if (const Ref<ArenaEnemy> avatar = tapped->get<ArenaEnemy>()) askForProfile(*avatar);
    } else if (const Ref<Partal> portal = isOnlyFinger ? tappedPortal(fingers.back().position) : nullptr) {
        // A tapped portal offers its journey at once, rather than leaving the player to find out that the hero
        // has to stand in it, which in Auto it never does.
        hub().SeneceMove(portal);
    }
}

Ref<Partal> FPSDisplay::tappedPortal(Vec2 point) {
    const ViewRay ray = get<Camera>()->screenToRay(point);
    return Partal::tappedBy(ray.origin, ray.direction);
}

std::optional<RayHit> FPSDisplay::tapField(Vec2 point) {
    const Ref<Camera> camera = get<Camera>();
    TouchPos->setActive(false);
    TouchPos->setPosition(camera->screenToWorld({point, kTouchMarkDistance}));
    TouchPos->setActive(true);

    const ViewRay ray = camera->screenToRay(point);
    return Physics::raycast(ray.origin, ray.direction, kTapReach);
}

/// A key that moves the hero takes manual control in the Wave, as a press of the Mode button would, so that the
/// hero goes where the player steers; only where a finger could press that button, not behind a window.
void FPSDisplay::takeControlOnMoveKey() {
    Gamemanger& hub = *Gamemanger::gamemanger;
    if (hub.CurrentContent != Content::Wave || !hub.AutoMode || !hub.AUTOBUTTON || input().isTyping) return;
    const bool steers = std::ranges::any_of(std::array{"up", "down", "left", "right"}, [](const char* control) {
        return std::ranges::any_of(input().keysOf(control),
                                   [](const std::string& key) { return input().keyPressed(key); });
    });
    if (steers && world().system<Interface>().reachableCenter(Rect::of(*hub.AUTOBUTTON))) hub.AutoModeS(hub.AUTOBUTTON);
}

void FPSDisplay::askForProfile(const ArenaEnemy& avatar) const {
    const auto& users = hub().networkManager->realtimeArena->ConnectUserManager.connectUser;
    const auto user = std::ranges::find(users, avatar.Mypeer, &ConnectUser::Peer);
    if (user == users.end()) return;
    const InfoSend player{.Id = user->ID,
                          .Nick = user->NickName,
                          .Level = avatar.Level,
                          .Job = avatar.Job,
                          .Tribe = avatar.Tribe,
                          .Gender = avatar.Gender};
    hub().networkManager->getPlayerInfo(player, 0);
}

void FPSDisplay::TargetChange(Ref<Object> Targets) {
    if (!Targets) return;
    TargetsInfo =
        Targets->layer() == Layer::kEnemy && Targets->has<AllUniOBJ>() && isAlive(Targets) ? Targets : nullptr;
    if (TargetsInfo) showTarget(Targets->has<InfinityBoss>() || Targets->has<NetworkBoss>());
    refreshPanel();
}

void FPSDisplay::showTarget(bool isBoss) {
    const Ref<DefenceUnit> unit = TargetsInfo->get<DefenceUnit>();
    if (unit) Fixedy = unit->FixedY + kMarkerClearance;
    const bool isHero =
        TargetsInfo->has<SimulArena>() || TargetsInfo->has<ArenaEnemy>();  // both name themselves "Hero"
    const std::string title =
        isHero ? term("Target.Hero") : titleOf(*TargetsInfo->get<AllUniOBJ>(), unit || TargetsInfo->has<RandomChest>());
    TargetName->setText(title.substr(0, title.find('/')));  // a soldier's term goes on with its description
    TargetImage->sprite = Enemy;
    TargetBoss->setActive(isBoss);
}

void FPSDisplay::refreshPanel() {
    if (TargetsInfo && !isAlive(TargetsInfo)) TargetsInfo = nullptr;
    const bool hasTarget = static_cast<bool>(TargetsInfo);
    TargetPanel->setActive(hasTarget);
    TargetMarker->setActive(hasTarget);
    TargetBar->setFill(hasTarget ? TargetsInfo->get<AllUniOBJ>()->getHP() : 0);
    TargetHP->setText(hasTarget ? formatFixed(TargetBar->fill() * 100, 0) + "%" : "NONE");
    if (hasTarget) TargetMarker->setPosition(raised(TargetsInfo->position(), Fixedy));
}

}  // namespace hw
