/*
 * Fills one party member's panel and minimap marker; `show` claims the place for a peer and
 * `clear` frees it.
 */
#include "realtime/player_ui_info.hpp"

#include "platform/scene/fields.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"

namespace hw {

HW_COMPONENT(PlayerUIInfo);

void PlayerUIInfo::describe(Fields& fields) {
    HW_FIELDS(This, HPBar, Avarta, MyPoint, Name, Level);
}

void PlayerUIInfo::show(int peer, const std::string& name, const std::string& jobSprite) {
    PeerId = peer;
    Name->setText(name);
    Avarta->sprite = jobSprite;
    // Reset before `showHealth`, which would otherwise leave the previous member's silent notice
    // in `Level`.
    silent_ = false;
    showHealth(1);
    This->setActive(true);
    MyPoint->object().setActive(true);
}

void PlayerUIInfo::showHealth(float share) {
    // Kept even while silent, so that `showSilent(false)` can bring back the latest percentage:
    // 0.5 reads "50%".
    share_ = share;
    HPBar->setFill(share);
    if (!silent_) Level->setText(formatFixed(clamp01(share) * 100, 0) + "%");
}

void PlayerUIInfo::showSilent(bool silent) {
    silent_ = silent;
    if (silent) {
        Level->setTerm("Party.NoWord");
    } else {
        showHealth(share_);
    }
}

void PlayerUIInfo::clear() {
    PeerId = kFree;
    This->setActive(false);
    MyPoint->object().setActive(false);
}

}  // namespace hw
